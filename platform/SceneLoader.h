// Builds scenes and prefab copies from their data files (docs/scene-format.md): objects are made detached,
// their fields set through the type registry, and references between them resolved once the whole file
// with its prefab copies exists. A build runs in bounded steps so that an asynchronous load spreads over
// frames on one thread; every problem becomes a line "FILE: OBJECT-PATH: FIELD: message" and a scene with
// any problem is refused whole.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/PrefabLibrary.h"
#include "platform/SceneReadAhead.h"

namespace lk {

class Engine;
class FileLayer;
class Object;
class SceneLoader;
struct FieldInfo;

// How many objects deep a scene may nest, counting the objects of prefab copies: the engine walks its
// object trees recursively, and no designed scene comes near this.
inline constexpr int kMaxObjectDepth = 64;

// One scene (or template) under construction.
class SceneBuild : private FieldLoadContext {
 public:
  ~SceneBuild() override;
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Builds up to `maxObjects` more objects. The first step reads and plans the file (or takes it read
  // ahead, waiting for the worker if need be); the step that builds
  // the last object also resolves the references. Never throws.
  void Step(int maxObjects);
  void BuildAll();
  bool Finished() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }
  bool Failed() const { return stage_ == Stage::Failed; }
  // Objects built over the objects the file makes with its prefab copies: 0 before the first step, 1 when
  // everything is built.
  float Fraction() const;
  int Built() const { return built_; }
  int Total() const { return total_; }
  // Each problem once, in the order found.
  const std::vector<std::string>& Errors() const { return errors_; }
  // The built root objects, in file order, once the build is done (and not failed).
  std::vector<std::shared_ptr<Object>> TakeRoots();
  // The built root objects, looked at without taking them; while the build goes, the ones made so far (its
  // steps come in the file's order: each root is whole before the next one is begun).
  const std::vector<std::shared_ptr<Object>>& Roots() const { return roots_; }

 private:
  friend class SceneLoader;

  enum class Stage { Unread, Building, Done, Failed };
  // A file that values are written in: the scene file, or one prefab file per copy of a prefab.
  struct FileContext {
    std::string label;
    // The object its relative paths start from (the copy's root); -1 for the scene file (the scene's roots).
    int root = -1;
  };
  struct Op {
    // Create makes an object from a node; Instance puts an instance's own values on a finished copy.
    enum class Kind { Create, Instance } kind = Kind::Create;
    const nlohmann::json* node = nullptr;
    int context = 0;
    int object = -1;
    int parent = -1;
    // Where the node sits in its file, for error lines: "/Enemies/Goblin1".
    std::string path;
    std::string prefab;
    // The object of the scene file's list the op comes from (-1 in a template's build): ops come in that
    // list's order, so the file's nodes before it are done with once it runs.
    int top = -1;
  };
  struct Deferred {
    int context = 0;
    std::string path;
    // "FILE: OBJECT-PATH: Type.field", the start of an error line.
    std::string where;
    const Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::function<bool(Object&, std::string&)> assign;
    // Resolved while the build went (`ResolveWhole`), with the problems it had, which are reported in the
    // list's order at the end as if it were resolved there.
    bool resolved = false;
    std::vector<std::string> errors;
  };

  // A scene file (file, label), or the template of a prefab (templateName).
  SceneBuild(SceneLoader& loader, std::filesystem::path file, std::string label, std::string templateName);

  void StepUnguarded(int maxObjects);
  struct PlanTask;
  void Plan();
  void RunPlan(std::vector<PlanTask>& tasks);
  void PlanNode(PlanTask& task, std::vector<std::string>& prefabStack, std::vector<PlanTask>& tasks);
  void PlanInstance(const PlanTask& task, std::vector<std::string>& prefabStack,
                    std::vector<PlanTask>& tasks);
  void FinishCopy(PlanTask& task, std::vector<std::string>& prefabStack, std::vector<PlanTask>& tasks);
  // Puts the node's children on the stack; `pathOp` is the op whose path is theirs.
  void PushChildren(const nlohmann::json& node, int context, int parent, const std::string& path, int pathOp,
                    int depth, int top, std::vector<PlanTask>& tasks);
  // The path a node task's object hangs under: its parent op's, or empty for a root of its file.
  const std::string& ParentPath(const PlanTask& task) const;
  // Lets go of the scene file's nodes before `top` and of the text of an op that ran, a share in each
  // step, so that the step that finishes the build does not free the whole parsed file.
  void ReleaseNodesBefore(int top);
  void Run(const Op& op);
  void RunCreate(const Op& op);
  void RunInstance(const Op& op);
  void ApplyName(Object& object, const nlohmann::json& node, const std::string& label,
                 const std::string& path, bool required);
  // Tag, active flag and transform.
  void ApplyCommon(Object& object, const nlohmann::json& node, const std::string& label,
                   const std::string& path);
  void ApplyTransform(Object& object, const nlohmann::json& node, const std::string& label,
                      const std::string& path);
  void ApplyComponents(Object& object, const nlohmann::json& list, int context, const std::string& path);
  // `overriding`: the values of an override, set over the prefab's; else a component entry, whose "type"
  // key names the type.
  void ApplyFields(Component& component, const nlohmann::json& values, int context, const std::string& path,
                   bool overriding);
  void LoadField(Component& component, const FieldInfo& field, const nlohmann::json& value, int context,
                 const std::string& path, bool overriding);
  void ApplyOverrides(Object& copy, const Op& op);
  void ApplyOverride(Object& target, const nlohmann::json& values, int context, const std::string& path);
  void ResolveAndFinish();
  // Between steps of a scene's build: resolves the references whose object and target lie in roots the
  // build has finished (every root but the last made), in the list's order for each field, so that the step
  // that finishes the build resolves only the rest. Each comes out as it would at the end: nothing of a
  // finished root changes after it, a path's first name finds the first root of that name, and a field
  // named by references still waiting is not set out of turn.
  void ResolveWhole();
  bool ResolvableNow(const Deferred& deferred) const;
  void Resolve(const Deferred& deferred);
  Object* FindObject(const Deferred& deferred, std::string& error);
  Object* WalkFromRoots(std::string_view path, std::string& error) const;
  void Fail();

  void DeferReference(const std::string& path,
                      std::function<bool(Object&, std::string& error)> assign) override;
  Object* LoadingObject() const override {
    return current_.component ? &current_.component->GetObject() : nullptr;
  }
  void AddError(const std::string& label, const std::string& path, const std::string& field,
                const std::string& message);
  const std::string& Label(int context) const { return contexts_[static_cast<std::size_t>(context)].label; }

  SceneLoader& loader_;
  std::filesystem::path file_;
  std::string label_;
  std::string templateName_;
  nlohmann::json document_;
  // The file read ahead, when this build took one; used up by the first step.
  std::shared_ptr<SceneReadAhead::Job> readAhead_;
  Stage stage_ = Stage::Unread;
  std::vector<FileContext> contexts_;
  std::vector<Op> ops_;
  std::size_t next_ = 0;
  // The scene file's nodes before this one in its list are let go of.
  std::size_t nodesReleased_ = 0;
  int built_ = 0;
  int total_ = 0;
  std::vector<std::shared_ptr<Object>> objects_;
  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<Deferred> deferred_;
  // The references before this one are all resolved.
  std::size_t resolvedFrom_ = 0;
  // What DeferReference is called for: set around each field load.
  Deferred current_;
  std::vector<std::string> errors_;
};

class SceneLoader {
 public:
  // `assetsDir` holds prefabs/ (scenes are given as files).
  SceneLoader(Engine& engine, FileLayer& files, const std::filesystem::path& assetsDir);
  ~SceneLoader();

  // A build of a scene file; `label` names the file in error lines ("scenes/level1.json"). Nothing is read
  // before the first step. The build takes the read-ahead held for this file; one held for another file
  // is dropped.
  std::unique_ptr<SceneBuild> Begin(std::filesystem::path file, std::string label);
  // Reads and parses a scene file ahead, on a worker, for the next build to take (SceneReadAhead). False
  // when the file layer or the build cannot read on another thread: the build then reads in its first step.
  bool ReadAhead(const std::filesystem::path& file) { return readAhead_.Start(file); }
  const SceneReadAhead& ReadAheads() const { return readAhead_; }

  // The detached root of a prefab's template, built on first use and kept for the loader's life. Null when
  // it cannot be built: `reason` then says why at the reference, and the problems inside prefab files go
  // to `errors`.
  Object* Template(std::string_view name, std::vector<std::string>& errors, std::string& reason);

  Engine& GetEngine() const { return engine_; }
  FileLayer& Files() const { return files_; }
  PrefabLibrary& Prefabs() { return prefabs_; }

 private:
  friend class SceneBuild;

  Engine& engine_;
  FileLayer& files_;
  PrefabLibrary prefabs_;
  // Templates whose objects exist but whose references are being resolved: a template may name itself.
  std::map<std::string, Object*, std::less<>> building_;
  // Declared last: its worker is joined before the rest goes.
  SceneReadAhead readAhead_;
};

}  // namespace lk
