/*
 * Applies queued scene loads and unloads at the end of the frame, so the loaded scenes stay in
 * place while the frame's other work goes on. Most public calls check the name and queue a
 * request; the end-of-frame hook runs the plain requests in order and then advances the front
 * asynchronous load. LoadSceneNow instead builds and activates within the call. All three kinds of
 * load meet in Activate, while failed ones go through Refuse or RefuseUnknown, which log the
 * problems and replace the last errors.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <climits>
#include <deque>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/SceneCatalog.h"
#include "platform/SceneLoader.h"

namespace lk {

namespace {

const char* ModeName(LoadMode mode) {
  return mode == LoadMode::Single ? "single" : "additive";
}

}  // namespace

struct SceneManager::Impl {
  // A synchronous load or an unload, applied at the end of the frame it was asked for, in call order.
  struct Request {
    // When set, mode is ignored.
    bool unload = false;
    std::string name;
    LoadMode mode = LoadMode::Single;
  };
  // An asynchronous load: one at a time, in the order asked, one step per frame.
  struct AsyncLoad {
    std::string name;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<AsyncOperation> operation;
    // Null until the load reaches the front of the queue and its first step begins.
    std::unique_ptr<SceneBuild> build;
  };

  Impl(Engine& e, FileLayer& f, std::filesystem::path dir)
      : engine(e), files(f), assetsDir(std::move(dir)), loader(e, f, assetsDir) {}

  void EndOfFrame();
  void StepAsync();
  bool LoadNow(const std::string& name, LoadMode mode);
  std::unique_ptr<SceneBuild> Begin(const std::string& name);
  void Activate(const std::string& name, LoadMode mode, std::vector<std::shared_ptr<Object>> roots);
  // Shows the gate's owner the roots a build going on has finished.
  void WatchBuild(const SceneBuild& build);
  void Unload(const std::string& name);
  void Refuse(const std::string& name, const std::vector<std::string>& errors);
  void RefuseUnknown(std::string_view name);
  void TraceLoad(std::string_view name, LoadMode mode);

  Engine& engine;
  FileLayer& files;
  // Declared before loader, which is constructed from it: members are initialised in the order of
  // their declaration.
  std::filesystem::path assetsDir;
  SceneCatalog catalog;
  SceneLoader loader;
  std::vector<Request> requests;
  std::deque<AsyncLoad> asyncLoads;
  LoadPriority priority = LoadPriority::Normal;
  std::vector<std::string> lastErrors;
  ActivationGate gate;
  BuildWatch watch;
};

// --- The end of the frame ---

void SceneManager::Impl::EndOfFrame() {
  // What the scenes woken here ask for waits for the next frame's end.
  std::vector<Request> now;
  now.swap(requests);
  for (const Request& request : now) {
    if (request.unload) {
      Unload(request.name);
    } else {
      LoadNow(request.name, request.mode);
    }
  }
  // Runs after the plain requests, so an asynchronous scene that is ready in this frame is
  // activated on top of what they did.
  StepAsync();
}

void SceneManager::Impl::StepAsync() {
  // Only the front load is worked on. One that is finished but held back by the gate or by
  // allowSceneActivation therefore holds up those queued behind it.
  if (asyncLoads.empty()) return;
  AsyncLoad& load = asyncLoads.front();
  AsyncOperation& operation = *load.operation;
  if (!load.build) {
    load.build = Begin(load.name);
    // A new build: what the watch was shown of an earlier one (failed, or never let in) is no more.
    if (load.build && gate && watch) watch({}, 0);
  }
  if (!load.build) {
    // The flags are set before the pop, because the queue entry may hold the last reference to the
    // operation.
    operation.failed = operation.isDone = true;
    asyncLoads.pop_front();
    return;
  }
  if (!load.build->Finished()) {
    load.build->Step(ObjectsPerFrame(priority));
    // Building fills progress up to 0.9, or up to 0.45 when a gate still has to have its say. Half
    // the objects built gives 0.45 without a gate and 0.225 with one.
    if (!load.build->Failed()) operation.progress = (gate ? 0.45f : 0.9f) * load.build->Fraction();
    WatchBuild(*load.build);
  }
  if (load.build->Failed()) {
    Refuse(load.name, load.build->Errors());
    operation.failed = operation.isDone = true;
    asyncLoads.pop_front();
    return;
  }
  // There is no return when the build has just finished, so a load can go from its last step to
  // activation within one frame.
  if (!load.build->Finished()) return;
  if (gate) {
    // The gate is asked again each frame until the scene is activated, even after it has answered
    // 1. An answer of 0.5 puts progress at 0.675, and a full one at 0.9, where it stays until
    // activation.
    const float ready = std::clamp(gate(load.build->Roots()), 0.0f, 1.0f);
    operation.progress = 0.45f + 0.45f * ready;
    if (ready < 1.0f) return;
  }
  if (!operation.allowSceneActivation) return;
  // Taken out first: the scene's awakes may queue further loads.
  AsyncLoad done = std::move(load);
  // From here on only done may be used: load refers to the entry that goes away here.
  asyncLoads.pop_front();
  Activate(done.name, done.mode, done.build->TakeRoots());
  // Completion is reported after Activate returns, so whoever sees isDone finds the scene already
  // added to the engine.
  done.operation->progress = 1.0f;
  done.operation->isDone = true;
}

void SceneManager::Impl::WatchBuild(const SceneBuild& build) {
  // Finished builds are left to the gate, which is given all their roots.
  if (!gate || !watch || build.Finished()) return;
  // The build's roots so far, each made whole before the next one is begun.
  const std::vector<std::shared_ptr<Object>>& made = build.Roots();
  // The last root may still be growing, so it is left out of the count: with 4 roots made, the
  // watch is told 3. A single root is not shown at all.
  if (made.size() > 1) watch(made, made.size() - 1);
}

std::unique_ptr<SceneBuild> SceneManager::Impl::Begin(const std::string& name) {
  // The catalog may have been rescanned since the load was asked for.
  const SceneCatalog::Entry* entry = catalog.Find(name);
  if (!entry) {
    RefuseUnknown(name);
    return nullptr;
  }
  return loader.Begin(entry->file, entry->label);
}

bool SceneManager::Impl::LoadNow(const std::string& name, LoadMode mode) {
  std::unique_ptr<SceneBuild> build = Begin(name);
  if (!build) return false;
  // The whole file is built in this one call, without regard to the background priority.
  build->BuildAll();
  if (build->Failed()) {
    Refuse(name, build->Errors());
    return false;
  }
  Activate(name, mode, build->TakeRoots());
  return true;
}

void SceneManager::Impl::Activate(const std::string& name, LoadMode mode,
                                  std::vector<std::shared_ptr<Object>> roots) {
  if (mode == LoadMode::Single) {
    const Scene* kept = &engine.KeptScene();
    // The pointers are collected first because unloading changes the list that the loop above
    // would be walking.
    std::vector<const Scene*> old;
    for (const auto& scene : engine.Scenes()) {
      if (scene.get() != kept) old.push_back(scene.get());
    }
    for (const Scene* scene : old) {
      // A destroy hook of an earlier scene may have taken a later one with it.
      auto it = std::find_if(engine.Scenes().begin(), engine.Scenes().end(),
                             [scene](const auto& s) { return s.get() == scene; });
      // Until the scene is found in the engine's list again its pointer is only compared, never
      // followed, as the object may be gone.
      if (it == engine.Scenes().end()) continue;
      if (engine.Tracing()) engine.Trace("unload scene " + scene->Name());
      engine.UnloadScene(**it);
    }
  }
  Scene& scene = engine.AddScene(name, std::move(roots));
  // An additive load leaves the active scene alone unless there is none; a single load always
  // takes over.
  if (mode == LoadMode::Single || !engine.ActiveScene()) engine.SetActiveScene(&scene);
  if (engine.Tracing()) engine.Trace("scene " + name + " active");
}

void SceneManager::Impl::Unload(const std::string& name) {
  Scene* scene = engine.FindScene(name);
  // The scene was loaded when the unload was asked for, but an earlier request of the same batch
  // may have removed it. A single load of another scene followed by this unload ends here quietly.
  if (!scene) return;
  if (engine.Tracing()) engine.Trace("unload scene " + name);
  // Asked before the unload, while the scene still exists to be compared.
  const bool wasActive = engine.ActiveScene() == scene;
  engine.UnloadScene(*scene);
  if (!wasActive) return;
  // The first scene still loaded takes over; the kept objects' scene never becomes the active one.
  const Scene* kept = &engine.KeptScene();
  // When only the kept scene is left, the loop ends without setting an active scene.
  for (const auto& other : engine.Scenes()) {
    if (other.get() != kept) {
      engine.SetActiveScene(other.get());
      return;
    }
  }
}

void SceneManager::Impl::Refuse(const std::string& name, const std::vector<std::string>& errors) {
  for (const std::string& line : errors)
    engine.GetLog().Error(line);
  engine.GetLog().Error("scene \"" + name + "\" not loaded: " + std::to_string(errors.size()) +
                        (errors.size() == 1 ? " problem" : " problems"));
  // Holds the build's own lines without the summary logged above. A later successful load does not
  // clear them.
  lastErrors = errors;
}

void SceneManager::Impl::RefuseUnknown(std::string_view name) {
  const std::string line = "scene \"" + std::string(name) + "\" not loaded: it is not a known scene";
  engine.GetLog().Error(line);
  lastErrors = {line};
}

void SceneManager::Impl::TraceLoad(std::string_view name, LoadMode mode) {
  if (engine.Tracing()) engine.Trace("load scene " + std::string(name) + " (" + ModeName(mode) + ")");
}

// --- SceneManager ---

SceneManager::SceneManager(Engine& engine, FileLayer& files, std::filesystem::path assetsDir)
    : impl_(std::make_shared<Impl>(engine, files, std::move(assetsDir))) {
  engine.SetSceneManager(this);
  // The hook works on the Impl directly, and the catalog is filled last, once the engine knows
  // this manager.
  endOfFrameHook_ = engine.AddPhaseHook(Phase::EndOfFrame, [impl = impl_.get()] { impl->EndOfFrame(); });
  ScanCatalog();
}

SceneManager::~SceneManager() {
  // Another manager may have been registered with the engine since; its registration is left in
  // place.
  if (impl_->engine.GetSceneManager() == this) impl_->engine.SetSceneManager(nullptr);
}

void SceneManager::ScanCatalog() {
  // Only the catalog changes: loaded scenes stay, and loads still waiting look their name up again
  // when they begin.
  impl_->catalog.Scan(impl_->files, impl_->assetsDir / "scenes", impl_->engine.GetLog());
}

bool SceneManager::AddSceneFile(const std::filesystem::path& file) {
  return impl_->catalog.AddFile(impl_->files, file, impl_->engine.GetLog());
}

bool SceneManager::IsKnownScene(std::string_view name) const {
  return impl_->catalog.Find(name) != nullptr;
}

std::vector<std::string> SceneManager::KnownScenes() const {
  return impl_->catalog.Names();
}

bool SceneManager::LoadScene(std::string_view name, LoadMode mode) {
  if (!IsKnownScene(name)) {
    impl_->RefuseUnknown(name);
    return false;
  }
  impl_->TraceLoad(name, mode);
  // True means queued, not loaded. Problems in the file come to light at the end of the frame and
  // then show in the log and in LastErrors.
  impl_->requests.push_back({false, std::string(name), mode});
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadMode mode) {
  if (!IsKnownScene(name)) {
    impl_->RefuseUnknown(name);
    return false;
  }
  impl_->TraceLoad(name, mode);
  // Goes ahead of requests already queued in this frame. In single mode the other scenes, except
  // the kept one, are unloaded before this returns.
  return impl_->LoadNow(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!IsKnownScene(name)) {
    impl_->RefuseUnknown(name);
    // The caller gets an operation even for an unknown name, already finished and failed, so it
    // needs no null check.
    operation->failed = operation->isDone = true;
    return operation;
  }
  impl_->TraceLoad(name, mode);
  impl_->asyncLoads.push_back({std::string(name), mode, operation, nullptr});
  return operation;
}

bool SceneManager::ReadAhead(std::string_view name) {
  const SceneCatalog::Entry* entry = impl_->catalog.Find(name);
  // An unknown name gives false without a log line or a change to the last errors.
  return entry && impl_->loader.ReadAhead(entry->file);
}

SceneManager::ReadAheadCounts SceneManager::ReadAheadStats() const {
  const SceneReadAhead& readAhead = impl_->loader.ReadAheads();
  return {readAhead.FilesRead(), readAhead.DocumentsUsed(), readAhead.Holding()};
}

bool SceneManager::UnloadScene(std::string_view name) {
  // Looks at loaded scenes, not at queued ones: unloading a scene whose load was queued in this
  // same frame is refused with a warning.
  if (!impl_->engine.FindScene(name)) {
    impl_->engine.GetLog().Warning("unload scene \"" + std::string(name) + "\": no such scene is loaded");
    return false;
  }
  impl_->requests.push_back({true, std::string(name), LoadMode::Single});
  return true;
}

std::string SceneManager::ActiveSceneName() const {
  const Scene* active = impl_->engine.ActiveScene();
  return active ? active->Name() : std::string();
}

bool SceneManager::LoadUnderWay() const {
  // Pending unloads do not count. Requests that the end of the frame has already taken out of the
  // list do not either, while an asynchronous load counts until it is popped.
  return !impl_->asyncLoads.empty() || std::any_of(impl_->requests.begin(), impl_->requests.end(),
                                                   [](const Impl::Request& r) { return !r.unload; });
}

void SceneManager::SetActivationGate(ActivationGate gate) {
  impl_->gate = std::move(gate);
}

void SceneManager::SetBuildWatch(BuildWatch watch) {
  impl_->watch = std::move(watch);
}

void SceneManager::SetBackgroundPriority(LoadPriority priority) {
  impl_->priority = priority;
}
LoadPriority SceneManager::BackgroundPriority() const {
  return impl_->priority;
}

const std::vector<std::string>& SceneManager::LastErrors() const {
  return impl_->lastErrors;
}

// The share of one frame's step: 250 objects at Normal take three steps, of 100, 100 and 50.
int SceneManager::ObjectsPerFrame(LoadPriority priority) {
  switch (priority) {
    case LoadPriority::Low:
      return 25;
    case LoadPriority::BelowNormal:
      return 50;
    case LoadPriority::Normal:
      return 100;
    case LoadPriority::High:
      return 400;
  }
  // Reached only by a value outside the enumeration, which is treated like Normal.
  return 100;
}

Object* SceneManager::PrefabTemplate(std::string_view name) {
  std::vector<std::string> errors;
  std::string reason;
  Object* made = impl_->loader.Template(name, errors, reason);
  if (!made) {
    for (const std::string& line : errors)
      impl_->engine.GetLog().Error(line);
    // The problems inside the prefab files are logged first, then the reason. Unlike a refused
    // scene, this leaves LastErrors untouched.
    impl_->engine.GetLog().Error(PrefabLibrary::Label(name) + ": no template: " + reason);
  }
  return made;
}

}  // namespace lk
