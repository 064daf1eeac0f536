// Loads scenes by name: synchronously (at the end of the frame) or step by step with progress, in single or
// additive mode; unloads them; knows the active scene. Only scenes of the catalog load.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsyncOperation.h"
#include "platform/PhaseHook.h"

namespace lk {

class Engine;
class FileLayer;
class Object;
class Scene;

enum class LoadMode { Single, Additive };
// How much of an asynchronous load is done per frame: more objects per frame loads faster and makes
// longer frames.
enum class LoadPriority { Low, BelowNormal, Normal, High };

class SceneManager {
 public:
  // `assetsDir` holds scenes/ and prefabs/. Registers itself with the engine and hooks the end of the frame.
  SceneManager(Engine& engine, FileLayer& files, std::filesystem::path assetsDir);
  ~SceneManager();

  // The known scenes: every scenes/NAME.json of the assets, plus files added here. Adding a file makes its
  // base name a known scene; false (and a log line) when the name is not a plain scene name.
  void ScanCatalog();
  bool AddSceneFile(const std::filesystem::path& file);
  bool IsKnownScene(std::string_view name) const;
  std::vector<std::string> KnownScenes() const;

  // Loads at the end of this frame. False (with a log line) for a name that is not a known scene.
  bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  // Loads right now, outside the frame (start-up, tests, tools). False when unknown or the data is bad;
  // the errors are in the log and in LastErrors().
  bool LoadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);
  // Builds the scene a part per frame; progress 0 → 0.9; activation waits while the operation's
  // allowSceneActivation is false; then progress 1 and isDone at the end of that frame. One asynchronous
  // load builds at a time, in the order asked; ObjectsPerFrame(BackgroundPriority()) objects a frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  // Tells the manager which scene is likely to load next: its file is read and parsed on a worker thread
  // meanwhile, and the next build, if it is of that scene, takes the document instead of reading the file
  // in its first step (waiting for the worker when it is not done, reading anew when the file changed
  // since). Any other build drops it. Nothing is logged; false when the name is not a known scene or
  // nothing can be read ahead here (no threads, or a file layer that cannot be read from another thread).
  bool ReadAhead(std::string_view name);
  // What read-ahead did so far: files the worker read, builds that took a document read ahead, and
  // whether one is held for the next build.
  struct ReadAheadCounts {
    int read = 0;
    int used = 0;
    bool holding = false;
  };
  ReadAheadCounts ReadAheadStats() const;
  // Removes a loaded scene at the end of this frame. False when no such scene is loaded.
  bool UnloadScene(std::string_view name);

  // Whether a load asked for is not done yet (one built step by step, or one waiting for the frame's end).
  bool LoadUnderWay() const;

  std::string ActiveSceneName() const;
  void SetBackgroundPriority(LoadPriority priority);
  LoadPriority BackgroundPriority() const;

  // The messages (file, object path, field) of the last scene that failed to load.
  const std::vector<std::string>& LastErrors() const;

  // Something outside the game that must be ready before a scene built step by step is shown (a window's
  // renderer decodes the scene's images meanwhile, so that its first frame and its later ones decode
  // nothing). Asked at the end of every frame once the build is finished, with the built roots, it answers
  // how ready it is, 0..1; the scene is held back until it answers 1. With a gate the build fills the
  // progress to 0.45 and the gate's answer from there to 0.9; without one (headless runs, tests) the build
  // alone fills 0 to 0.9, as before. An empty function removes the gate.
  using ActivationGate = std::function<float(const std::vector<std::shared_ptr<Object>>& roots)>;
  void SetActivationGate(ActivationGate gate);
  // While a gate is set, told after every step of a build that does not finish it the roots made so far and
  // how many of them are whole (a build makes its roots one after another in the file's order, so every
  // one but the last made is), and told no roots when a build begins (what it was shown of an earlier build,
  // which may have failed, is no more): the gate's owner may look at those ahead (the renderer lists their
  // images),
  // so that the step that finishes the build leaves it less to do. It only looks; an empty function removes
  // it. What the build makes, its progress and when its scene comes in are the same with it or without.
  using BuildWatch =
      std::function<void(const std::vector<std::shared_ptr<Object>>& roots, std::size_t whole)>;
  void SetBuildWatch(BuildWatch watch);

  // How many objects an asynchronous load builds per frame: Low 25, BelowNormal 50, Normal 100, High 400.
  static int ObjectsPerFrame(LoadPriority priority);
  // The template of prefabs/NAME.json, as "prefab:NAME" fields get it: built once, kept for the manager's
  // life, never in a scene. Null (and log lines) when the name is not a prefab or its data is bad.
  Object* PrefabTemplate(std::string_view name);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  // Declared last, so that the hook ends before the state it works on goes.
  PhaseHook endOfFrameHook_;
};

}  // namespace lk
