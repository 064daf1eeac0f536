// The tips screen: the scene "Loading" shows a tip and a progress slider while it loads the scene that
// LoadScene named (by default "Start", the start of the game: the menu), then waits half a second and
// switches to it. Single mode holds the loaded scene back until the waits are over; additive mode adds it
// and then unloads the tips screen.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/UiFieldCodecs.h"

namespace lk {
class Engine;
class UiSlider;
class UiText;
struct AsyncOperation;

template <>
struct EnumNames<LoadMode> {
  static constexpr std::pair<LoadMode, const char*> kValues[] = {{LoadMode::Single, "single"},
                                                                 {LoadMode::Additive, "additive"}};
};
template <>
struct EnumNames<LoadPriority> {
  static constexpr std::pair<LoadPriority, const char*> kValues[] = {
      {LoadPriority::Low, "low"},
      {LoadPriority::BelowNormal, "belowNormal"},
      {LoadPriority::Normal, "normal"},
      {LoadPriority::High, "high"}};
};
}  // namespace lk

namespace lanekeep {

class LoadingScene : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<LoadingScene>& type);

  // The tips, one of which shows while a scene loads.
  static constexpr std::array<const char*, 6> kTips = {
      "Complete Levels to Unlock New Cannons and Heroes.",
      "Learn to switch between Cannons.",
      "Replay Completed levels.",
      "Use everything you got in Battles.",
      "Don't waste Ammo.",
      "Upgrade, upgrade, upgrade.",
  };
  // The tips screen's own scene, and the default target.
  static constexpr const char* kLoadingScene = "Loading";
  static constexpr const char* kStartTarget = "Start";
  // "Start" means the start of the game; no scene carries that name, so it opens the menu. Any other
  // target that is not a known scene opens the menu too, with a log line.
  static constexpr const char* kMenuScene = "StartGame";
  // A single-mode load holds at this progress until it is released.
  static constexpr float kHeldProgress = 0.9f;

  // The scene the tips screen loads next; shared.
  static std::string sceneToLoad;

  // Opens the tips screen at once in place of the current scene; it then loads `levelName`. The
  // background loading priority is set to low.
  static void LoadScene(lk::Engine& engine, const std::string& levelName);

  void Start() override;

  // Shows a tip while loading; empty once the load is done.
  lk::Ref<lk::UiText> loadingText;
  // The two pauses after the load is done, before the switch (s of game time).
  float waitOnLoadEnd = 0.25f;
  float fadeDuration = 0.25f;
  lk::LoadMode loadSceneMode = lk::LoadMode::Single;
  // The background loading priority while the target loads.
  lk::LoadPriority loadThreadPriority = lk::LoadPriority::Low;
  std::shared_ptr<lk::AsyncOperation> operation;
  // The tips screen's own scene, remembered at start.
  std::string currentScene;
  // Shows the load's progress (0 .. 0.9 in single mode, 0 .. 1 in additive mode).
  lk::Ref<lk::UiSlider> IgSlider;

 private:
  // The scene to open for a target: the target when it is a known scene, else the menu (logged unless the
  // target is the default "Start"); empty when neither can be opened.
  std::string Resolve(const std::string& target) const;
  lk::Routine LoadRoutine(std::string scene);
};

}  // namespace lanekeep
