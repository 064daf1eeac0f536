// Resolving the references between objects once a build has made them all.
#include "platform/SceneLoader.h"

#include <iterator>
#include <set>
#include <utility>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SceneBuildParts.h"

namespace lk {

using nlohmann::json;
using namespace scene_build;

// --- References ---

void SceneBuild::ResolveAndFinish() {
  if (!templateName_.empty() && !roots_.empty()) loader_.building_[templateName_] = roots_.front().get();
  // Resolving may build templates; they have their own builds and never add to this list.
  for (Deferred& deferred : deferred_) {
    if (!deferred.resolved) {
      Resolve(deferred);
      continue;
    }
    for (std::string& line : deferred.errors)
      errors_.push_back(std::move(line));
  }
  if (!templateName_.empty()) loader_.building_.erase(templateName_);
  deferred_.clear();
  // Every object now hangs from a root; the roots own the trees.
  objects_.clear();
  if (!errors_.empty()) return Fail();
  stage_ = Stage::Done;
}

void SceneBuild::ResolveWhole() {
  if (!templateName_.empty() || roots_.size() < 2) return;
  // A field that a reference still waiting names keeps its references' order: the later ones wait too.
  std::set<std::pair<const Component*, const FieldInfo*>> waiting;
  for (std::size_t i = resolvedFrom_; i < deferred_.size(); ++i) {
    Deferred& deferred = deferred_[i];
    if (deferred.resolved) continue;
    const auto field = std::make_pair(deferred.component, deferred.field);
    if ((!waiting.empty() && waiting.count(field) != 0) || !ResolvableNow(deferred)) {
      waiting.insert(field);
      continue;
    }
    const std::size_t before = errors_.size();
    Resolve(deferred);
    deferred.errors.assign(std::make_move_iterator(errors_.begin() + static_cast<std::ptrdiff_t>(before)),
                           std::make_move_iterator(errors_.end()));
    errors_.resize(before);
    deferred.resolved = true;
    // What it held is let go of now rather than all at once when the build finishes.
    std::function<bool(Object&, std::string&)>().swap(deferred.assign);
    std::string().swap(deferred.path);
    std::string().swap(deferred.where);
  }
  while (resolvedFrom_ < deferred_.size() && deferred_[resolvedFrom_].resolved)
    ++resolvedFrom_;
}

bool SceneBuild::ResolvableNow(const Deferred& deferred) const {
  // Every root but the last made is whole.
  const Object* building = roots_.back().get();
  const auto inWholeRoot = [building](const Object& object) {
    const Object* root = &object;
    while (root->Parent())
      root = root->Parent();
    return root != building;
  };
  if (!deferred.component || !inWholeRoot(deferred.component->GetObject())) return false;
  const std::string& path = deferred.path;
  // Templates are built at the end, in the order their references come.
  static constexpr std::string_view kPrefab = "prefab:";
  if (path.compare(0, kPrefab.size(), kPrefab) == 0) return false;
  const FileContext& context = contexts_[static_cast<std::size_t>(deferred.context)];
  const bool absolute = !path.empty() && path.front() == '/';
  if (!absolute && context.root >= 0) return inWholeRoot(*objects_[static_cast<std::size_t>(context.root)]);
  std::vector<std::string_view> parts;
  std::string error;
  // A path that names nothing for what it is fails the same at any time.
  if (!SplitPath(absolute ? std::string_view(path).substr(1) : std::string_view(path), parts, error) ||
      parts.empty()) {
    return true;
  }
  for (const auto& root : roots_) {
    if (root->Name() == parts.front()) return root.get() != building;
  }
  // A root made later may have the name.
  return false;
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
