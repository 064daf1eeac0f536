/*
 * Turns one scene file or prefab into detached objects by working through a planned list of
 * operations, a bounded number at a time. The first step makes the plan, later steps go on from
 * next_, and the step that exhausts the list resolves the references, after which TakeRoots hands
 * the objects over. An exception on the way ends in Fail, which drops the objects and keeps the
 * messages. SceneLoader hands out such builds for scenes and runs one to its end itself when a
 * prefab's template is first asked for.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "platform/SceneBuildParts.h"

namespace lk {

using nlohmann::json;
using namespace scene_build;

// --- SceneBuild ---

SceneBuild::SceneBuild(SceneLoader& loader, std::filesystem::path file, std::string label,
                       std::string templateName)
    : loader_(loader),
      file_(std::move(file)),
      label_(std::move(label)),
      templateName_(std::move(templateName)) {}

SceneBuild::~SceneBuild() = default;

float SceneBuild::Fraction() const {
  if (stage_ == Stage::Unread) return 0.0f;
  // With no objects there is nothing to divide by, so the value jumps from 0 to 1 on finishing.
  // Otherwise 30 built of 120 gives 0.25.
  if (total_ == 0) return Finished() ? 1.0f : 0.0f;
  return static_cast<float>(built_) / static_cast<float>(total_);
}

std::vector<std::shared_ptr<Object>> SceneBuild::TakeRoots() {
  if (stage_ != Stage::Done) return {};
  return std::move(roots_);
}

void SceneBuild::BuildAll() {
  Step(INT_MAX);
}

void SceneBuild::Step(int maxObjects) {
  if (Finished()) return;
  // Field readers belong to every script of the game: nothing they throw may reach the frame.
  try {
    // A limit of 0 would return before the first object on each call and never finish; a negative
    // one would never equal the count and so build everything at once.
    StepUnguarded(std::max(1, maxObjects));
  } catch (const std::exception& e) {
    AddError(label_, "", "", std::string("could not be built: ") + e.what());
    Fail();
  } catch (...) {
    AddError(label_, "", "", "could not be built");
    Fail();
  }
}

void SceneBuild::StepUnguarded(int maxObjects) {
  if (stage_ == Stage::Unread) {
    // Problems found while planning do not stop the build: the designer gets every problem of the file.
    Plan();
    objects_.resize(static_cast<std::size_t>(total_));
    stage_ = Stage::Building;
  }
  int made = 0;
  while (next_ < ops_.size()) {
    const Op& op = ops_[next_];
    if (op.kind == Op::Kind::Create) {
      // The limit is checked only before another Create, so Instance operations do not count. A
      // build of exactly 100 objects finishes in a single step of 100.
      if (made == maxObjects) {
        ResolveWhole();
        return;
      }
      ++made;
    }
    ++next_;
    ReleaseNodesBefore(op.top);
    Run(op);
    Op& ran = ops_[next_ - 1];
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(ran.path);
    std::string().swap(ran.prefab);
  }
  ResolveAndFinish();
}

void SceneBuild::ReleaseNodesBefore(int top) {
  if (top < 0 || static_cast<std::size_t>(top) <= nodesReleased_) return;
  auto objects = document_.find("objects");
  if (objects == document_.end() || !objects->is_array()) return;
  const std::size_t until = std::min(static_cast<std::size_t>(top), objects->size());
  // Nodes become null instead of being erased, so later nodes keep their places and the
  // operations' pointers to them stay valid. With top 3 and one node already released, nodes 1 and
  // 2 go and node 3 stays.
  for (; nodesReleased_ < until; ++nodesReleased_)
    (*objects)[nodesReleased_] = nullptr;
}

// --- Errors ---

void SceneBuild::AddError(const std::string& label, const std::string& path, const std::string& field,
                          const std::string& message) {
  errors_.push_back(Join({label, path, field, message}, ": "));
}

void SceneBuild::Fail() {
  // The same problem in a prefab shows once, however many copies the scene makes of it.
  std::vector<std::string> unique;
  std::unordered_set<std::string> seen;
  for (std::string& line : errors_) {
    if (seen.insert(line).second) unique.push_back(std::move(line));
  }
  errors_ = std::move(unique);
  // A template that failed while its references resolved must not stay findable: its objects go now.
  if (!templateName_.empty()) loader_.building_.erase(templateName_);
  // Deferred references hold raw component pointers, so they are cleared before the objects.
  deferred_.clear();
  objects_.clear();
  roots_.clear();
  stage_ = Stage::Failed;
}

// --- SceneLoader ---

SceneLoader::SceneLoader(Engine& engine, FileLayer& files, const std::filesystem::path& assetsDir)
    : engine_(engine), files_(files), prefabs_(files, assetsDir / "prefabs"), readAhead_(files) {}

SceneLoader::~SceneLoader() = default;

std::unique_ptr<SceneBuild> SceneLoader::Begin(std::filesystem::path file, std::string label) {
  // The path is needed here, so this comes before it is moved into the build.
  std::shared_ptr<SceneReadAhead::Job> readAhead = readAhead_.Take(file);
  std::unique_ptr<SceneBuild> build(new SceneBuild(*this, std::move(file), std::move(label), ""));
  build->readAhead_ = std::move(readAhead);
  return build;
}

Object* SceneLoader::Template(std::string_view name, std::vector<std::string>& errors, std::string& reason) {
  if (Object* made = prefabs_.FindTemplate(name)) return made;
  // A name whose template is still being built gets the unfinished object; otherwise a prefab that
  // names itself would start its own build again.
  if (auto it = building_.find(name); it != building_.end()) return it->second;
  std::vector<std::string> fileErrors;
  if (!prefabs_.Definition(name, reason, fileErrors)) {
    errors.insert(errors.end(), fileErrors.begin(), fileErrors.end());
    if (reason.empty()) reason = "prefab \"" + std::string(name) + "\" has errors";
    return nullptr;
  }
  // A template that fails takes with it the templates built for it, which may point at it.
  const std::size_t mark = prefabs_.TemplateCount();
  // This nested build runs to its end inside the caller's step, whatever limit that step was
  // given.
  SceneBuild build(*this, {}, PrefabLibrary::Label(name), std::string(name));
  build.BuildAll();
  std::vector<std::shared_ptr<Object>> roots = build.TakeRoots();
  if (build.Failed() || roots.empty()) {
    errors.insert(errors.end(), build.Errors().begin(), build.Errors().end());
    // With 3 templates at the mark and 5 now, the last two are the ones built on behalf of this
    // one.
    prefabs_.DropTemplatesFrom(mark);
    reason = "the template of prefab \"" + std::string(name) + "\" could not be built";
    return nullptr;
  }
  // The raw pointer is taken before the shared pointer is moved away; the object itself stays
  // where it is.
  Object* made = roots.front().get();
  prefabs_.AddTemplate(std::string(name), std::move(roots.front()));
  return made;
}

}  // namespace lk
