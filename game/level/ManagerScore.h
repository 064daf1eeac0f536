// The controller of one level scene: counts the coins earned, pauses and resumes play, offers a revive for
// 800 coins when the house falls, ends the level with a win or a loss, pays the level's coins into the
// stored total and runs the end panel's counters. Everything it shows goes through the level canvas.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Animator;
class Object;
class UiText;
}  // namespace lk

namespace lk {
enum class AppEvent;
}  // namespace lk

namespace lanekeep {

class ManagerScore : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ManagerScore>& type);

  // The controller of the scene; null when the scene has none.
  static ManagerScore* Instance;

  // What a revive costs (coins).
  static constexpr int kReviveCost = 800;
  // Added to the payout of a level completed for the first time (coins).
  static constexpr int kFirstCompletionBonus = 100;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Applies the stored sound switch to the audio manager ("soundsetting" 0 on, 1 off).
  void SetStartSettingSound();
  void PauseGame();
  void ContinueGamePlay();
  // The revive offer, made when the house falls.
  void ContinueGame();
  // The revive button of the offer.
  void OkContinue();
  // Shows the rip panel (too few coins for a revive).
  void Rip();
  // The button of the rip panel: the level is lost.
  void OKRip();
  void WinGame();
  void OverGame();
  // The payout at either end of the level.
  void CoinCompleteGame();
  // Adds the first-completion bonus to the end panel's total.
  void SetNewComplete();
  // The reward offer of the end panel: the earned coins are paid once more.
  void RewardCoinDouble();

  // Coins earned in this level; raised by kills and coin pickups.
  int scoreTarget = 0;
  // Value shown by the coin counter, climbing to scoreTarget.
  int scoreCount = 0;
  lk::Ref<lk::UiText> scoreText;
  // One timer shared by the coin counter, the total counter and the revive countdown (s).
  float timercount = 0.0f;
  // Seconds per coin-counter step.
  float timerdelay = 0.0f;
  // The loading panel and its progress image, used by the in-level buttons.
  lk::Ref<lk::Object> canvasLoader;
  lk::Ref<lk::Object> igLoader;
  bool isCountOne = false;
  bool isLockCount = false;
  // The end panel's total counter runs (set by the in-level buttons).
  bool isStartCount = false;
  bool isnotplus = false;
  lk::Ref<lk::UiText> Earned;
  // Seconds per total-counter step.
  float timerdelayEndgame = 0.0f;
  lk::Ref<lk::UiText> Total;
  int TotalScore = 0;
  int TotalTargetScore = 0;
  // The level canvas: its parameters show and hide the panels.
  lk::Ref<lk::Animator> animCanvas;
  bool isload = false;
  bool isNewCompleteLevel = false;
  bool iswin = false;
  bool isReward = false;
  bool ispause = false;
  // Seconds left in the revive offer.
  float CountContinue = 0.0f;
  lk::Ref<lk::UiText> TextContinue;
  // Seconds per countdown step.
  float timedelaycontinue = 1.0f;
  // The player's coin total on the revive offer.
  lk::Ref<lk::UiText> sumRemainting;

 private:
  void StepCoinCounter(float dt);
  void StepTotalCounter(float dt);
  void StepCountdown(float dt);
  // Picks the end panel's "complete" value once the total counter has reached its target.
  void ShowComplete();
  void CanvasTrigger(const char* name);
  void ShowNumber(const lk::Ref<lk::UiText>& label, int value);
  // Ends all firing and aiming of the weapon controller.
  void StopWeapons();
  // Leaving the game (focus lost, background) pauses a running level; Back pauses it or resumes it.
  void OnAppEvent(lk::AppEvent event);

  std::shared_ptr<void> lifecycleToken_;
};

}  // namespace lanekeep
