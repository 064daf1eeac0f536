// The in-level buttons and overlays: pause, replay, next level, back to the menu, the end panel's reward
// offer, the loading overlay of every scene change and the flying numbers shown when coins are paid.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
class UiImage;
struct AsyncOperation;
}  // namespace lk

namespace lanekeep {

class UIManaer : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<UIManaer>& type);

  // The in-level user interface of the level that started last; null when none is alive.
  static UIManaer* Instance;

  // The menu scene the back buttons load.
  static constexpr const char* kMenuScene = "StartGame";

  void Start() override;
  void OnDestroy() override;

  // --- Bound to buttons and to the level canvas's animation events ---
  // Opens the settings panel of the audio manager.
  void Setting();
  // Replays the level; a paused level is unpaused first.
  void ReloadSence();
  // Loads the named scene; the time scale is left as it is.
  void OpenLevel(const std::string& name);
  // Loads the level after this one ("level7" -> "level8"); the time scale is left as it is. After the last
  // level (no scene for the next number) it goes back to the menu's level map, as BackMenuGame does.
  void NextSence();
  // Back to the menu on its start panel, its level map or its shop; a paused level is unpaused first.
  void BackStartGame();
  void BackMenuGame();
  void BackShopGame();
  // Adds the first-completion bonus to the end panel's total (the "complete" 2 animation).
  void SetNewCompleteLevel();
  // Starts the end panel's total counter (the won and lost animations), after showing the ads manager's
  // interstitial when one is loaded.
  void SetStartCount();
  void PauseGamePlay();
  // The reward offer taken: the level's coins are paid once more.
  void DoubleCoin();
  void ButtonWatchAdsDis();
  // Shows the reward offer of the end panel.
  void RewardedCoinVideo();
  // Hides the reward offer of the end panel (the reward has been doubled).
  void RewardWatchAdsDis();
  // Kept for the reward buttons' bindings; does nothing.
  void GetButtonReward();

  // --- Called by other scripts ---
  // Shows a floating number over a world position, on the first free object of the fly text pool; nothing
  // when every one is in use. A fly text on a screen canvas is placed where the main camera shows that
  // position; without a camera it takes the position as it is.
  void FlyTextGamePlay(glm::vec3 position, int value);
  // True from the moment a scene change begins (loading overlay shown) until the level is replaced.
  bool IsLoading() const { return loading_; }

  // The audio manager's object, found at start by its tag "musicmanager".
  lk::Ref<lk::Object> MusicManagerObj;
  // The buy-ammunition overlay; the weapon controller shows it when an automatic gun runs dry.
  lk::Ref<lk::Object> BuyAmmoObj;
  // Parent of the fly text pool; its children fill FlyText at start.
  lk::Ref<lk::Object> flyText;
  std::vector<lk::Ref<lk::Object>> FlyText;
  // Where collected coins fly to (a world point near the coin counter).
  lk::Ref<lk::Object> targetCoin;
  // The loading overlay and its progress image; taken at start from the level controller when it has them.
  lk::Ref<lk::Object> PanelLoader;
  lk::Ref<lk::UiImage> Igslider;
  // The running scene load, and the last progress shown (0 .. 1).
  std::shared_ptr<lk::AsyncOperation> operation;
  float progress = 0.0f;
  // Light-spot effects of the level, hidden when a load begins.
  std::vector<lk::Ref<lk::Object>> ParticalDomSang;
  // The watch-ads button of the end panel.
  lk::Ref<lk::Object> buttonWatchAds;
  // The reward offer of the end panel.
  lk::Ref<lk::Object> rewardWatchAds;

 private:
  // Starts the load routine for a scene of the catalog; an unknown name is logged and nothing changes.
  // False when nothing was started.
  bool LoadSence(const std::string& name);
  bool CanLoad(const std::string& name) const;
  void BackToMenu(int panel);
  void ResetTimeScale();
  void PlaceFlyText(lk::Object& text, glm::vec3 position);

  bool loading_ = false;
};

}  // namespace lanekeep
