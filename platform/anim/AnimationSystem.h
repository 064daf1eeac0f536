// Runs the animation controllers of one engine: loads and caches the controller files of assets/anim/, and
// in the frame's animation phase advances every live Animator, in scene order, on scaled or unscaled time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/PhaseHook.h"

namespace lk {

class Animator;
class AnimatorController;
class Engine;
class FileLayer;

class AnimationSystem {
 public:
  // `assetsDir` holds anim/. Registers itself as the engine's animation service and hooks the animation
  // phase; animators already live in the engine's scenes join at once.
  AnimationSystem(Engine& engine, FileLayer& files, std::filesystem::path assetsDir);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The controller of anim/NAME.json, read once and shared by every animator that names it. Null when the
  // name is not a plain name, the file is missing or its data is bad; the reasons are logged the first
  // time only.
  std::shared_ptr<const AnimatorController> Controller(std::string_view name);

  // Advances every live animator by this frame's time; the animation phase calls it.
  void Update();
  // How many animators are live (enabled, on objects active in the hierarchy).
  std::size_t LiveAnimators() const;

  // Animators join when they come alive and leave when they stop.
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  // Declared last, so that the hook ends before the state it works on goes.
  PhaseHook animationHook_;
};

}  // namespace lk
