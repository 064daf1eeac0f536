// Resolving the references between objects once a build has made them all.
#include "platform/SceneLoader.h"

#include "platform/SceneBuildParts.h"

namespace lk {

using nlohmann::json;
using namespace scene_build;

// --- References ---

void SceneBuild::ResolveAndFinish() {
  if (!templateName_.empty() && !roots_.empty()) loader_.building_[templateName_] = roots_.front().get();
  // Resolving may build templates; they have their own builds and never add to this list.
  for (const Deferred& deferred : deferred_)
    Resolve(deferred);
  if (!templateName_.empty()) loader_.building_.erase(templateName_);
  deferred_.clear();
  // Every object now hangs from a root; the roots own the trees.
  objects_.clear();
  if (!errors_.empty()) return Fail();
  stage_ = Stage::Done;
}

void SceneBuild::Resolve(const Deferred& deferred) {
  std::string error;
  Object* target = FindObject(deferred, error);
  if (!target) {
    errors_.push_back(deferred.where + ": " +
                      (error.empty() ? "no object at \"" + deferred.path + "\"" : error));
    return;
  }
  std::string why;
  if (!deferred.assign(*target, why)) {
    errors_.push_back(deferred.where + ": \"" + deferred.path +
                      "\": " + (why.empty() ? "the object does not fit the field" : why));
  }
}

Object* SceneBuild::FindObject(const Deferred& deferred, std::string& error) {
  const std::string& path = deferred.path;
  static constexpr std::string_view kPrefab = "prefab:";
  if (path.compare(0, kPrefab.size(), kPrefab) == 0) {
    std::vector<std::string> templateErrors;
    Object* found = loader_.Template(std::string_view(path).substr(kPrefab.size()), templateErrors, error);
    errors_.insert(errors_.end(), templateErrors.begin(), templateErrors.end());
    return found;
  }
  const FileContext& context = contexts_[static_cast<std::size_t>(deferred.context)];
  const bool absolute = !path.empty() && path.front() == '/';
  if (absolute && !templateName_.empty()) {
    error =
        "\"" + path + "\": a template belongs to no scene, so a path from the scene root names nothing there";
    return nullptr;
  }
  if (absolute || context.root < 0) {
    Object* found =
        WalkFromRoots(absolute ? std::string_view(path).substr(1) : std::string_view(path), error);
    if (!error.empty()) error = "\"" + path + "\": " + error;
    return found;
  }
  std::vector<std::string_view> parts;
  if (!SplitPath(path, parts, error)) {
    error = "\"" + path + "\": " + error;
    return nullptr;
  }
  return WalkDown(objects_[static_cast<std::size_t>(context.root)].get(), parts);
}

Object* SceneBuild::WalkFromRoots(std::string_view path, std::string& error) const {
  std::vector<std::string_view> parts;
  if (!SplitPath(path, parts, error)) return nullptr;
  if (parts.empty()) {
    error = "names no single object: a scene has many roots; name one, as in \"/Root\"";
    return nullptr;
  }
  for (const auto& root : roots_) {
    if (root->Name() == parts.front()) return WalkDown(root.get(), parts, 1);
  }
  return nullptr;
}

}  // namespace lk
