#include "game/level/ManagerScore.h"

#include <string>

#include "game/arsenal/Shot.h"
#include "game/audio/MusicManager.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/ManagerHeath.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIManaer.h"
#include "game/menus/UIStartGame.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

// Where a label shows in the world: a label on a screen canvas lays out in reference pixels, so its world
// point is where the main camera shows its centre (on the z = 0 plane); anything else is at its transform.
glm::vec3 WorldPointOf(const lk::Object& label) {
  const lk::Canvas* canvas = lk::UiLayout::CanvasOf(label);
  const lk::Camera* camera = lk::Camera::Main(label.GetEngine());
  if (!canvas || canvas->InWorld() || !camera) return label.GetTransform().Position();
  return lk::UiLayout::WorldPointOf(label, *canvas, *camera, 0.0f);
}

// Seconds between the end of the revive offer and the panel that follows it.
constexpr float kPanelDelay = 1.1f;
// Seconds the revive offer lasts.
constexpr float kReviveSeconds = 4.0f;

}  // namespace

ManagerScore* ManagerScore::Instance = nullptr;

void ManagerScore::Describe(lk::TypeBuilder<ManagerScore>& type) {
  type.Field("scoreTarget", &ManagerScore::scoreTarget)
      .Field("scoreCount", &ManagerScore::scoreCount)
      .Field("scoreText", &ManagerScore::scoreText)
      .Field("timercount", &ManagerScore::timercount)
      .Field("timerdelay", &ManagerScore::timerdelay)
      .Field("canvasLoader", &ManagerScore::canvasLoader)
      .Field("igLoader", &ManagerScore::igLoader)
      .Field("isCountOne", &ManagerScore::isCountOne)
      .Field("isLockCount", &ManagerScore::isLockCount)
      .Field("isStartCount", &ManagerScore::isStartCount)
      .Field("isnotplus", &ManagerScore::isnotplus)
      .Field("Earned", &ManagerScore::Earned)
      .Field("timerdelayEndgame", &ManagerScore::timerdelayEndgame)
      .Field("Total", &ManagerScore::Total)
      .Field("TotalScore", &ManagerScore::TotalScore)
      .Field("TotalTargetScore", &ManagerScore::TotalTargetScore)
      .Field("animCanvas", &ManagerScore::animCanvas)
      .Field("isload", &ManagerScore::isload)
      .Field("isNewCompleteLevel", &ManagerScore::isNewCompleteLevel)
      .Field("iswin", &ManagerScore::iswin)
      .Field("isReward", &ManagerScore::isReward)
      .Field("ispause", &ManagerScore::ispause)
      .Field("CountContinue", &ManagerScore::CountContinue)
      .Field("TextContinue", &ManagerScore::TextContinue)
      .Field("timedelaycontinue", &ManagerScore::timedelaycontinue)
      .Field("sumRemainting", &ManagerScore::sumRemainting);
  type.Method("SetStartSettingSound", &ManagerScore::SetStartSettingSound)
      .Method("PauseGame", &ManagerScore::PauseGame)
      .Method("ContinueGamePlay", &ManagerScore::ContinueGamePlay)
      .Method("ContinueGame", &ManagerScore::ContinueGame)
      .Method("OkContinue", &ManagerScore::OkContinue)
      .Method("Rip", &ManagerScore::Rip)
      .Method("OKRip", &ManagerScore::OKRip)
      .Method("WinGame", &ManagerScore::WinGame)
      .Method("OverGame", &ManagerScore::OverGame)
      .Method("CoinCompleteGame", &ManagerScore::CoinCompleteGame)
      .Method("SetNewComplete", &ManagerScore::SetNewComplete)
      .Method("RewardCoinDouble", &ManagerScore::RewardCoinDouble);
}

void ManagerScore::Awake() {
  Instance = this;
}

void ManagerScore::Start() {
  SetStartSettingSound();
  if (auto* lifecycle = GetEngine().GetService<lk::AppLifecycle>())
    lifecycleToken_ = lifecycle->Subscribe([this](lk::AppEvent event) { OnAppEvent(event); });
}

void ManagerScore::OnAppEvent(lk::AppEvent event) {
  // An ended level keeps its end panel; its buttons lead on.
  if (isload) return;
  if (event == lk::AppEvent::Back && ispause) {
    // Back closes what is on top: the settings panel opened from the pause panel first, then the pause.
    MusicManager* audio = MusicManager::Instance;
    if (audio && audio->canvasSetting && audio->canvasSetting->ActiveSelf()) {
      audio->CloseSetting();
      return;
    }
    ContinueGamePlay();
    return;
  }
  if (!ispause) PauseGame();
}

void ManagerScore::OnDestroy() {
  lifecycleToken_.reset();
  if (Instance == this) Instance = nullptr;
}

void ManagerScore::SetStartSettingSound() {
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings || !MusicManager::Instance) return;
  const int stored = settings->Read(keys::kSoundSetting);
  if (stored == 0) MusicManager::Instance->isSoundSetting = true;
  if (stored == 1) MusicManager::Instance->isSoundSetting = false;
}

void ManagerScore::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  StepCoinCounter(dt);
  StepTotalCounter(dt);
  StepCountdown(dt);
}

void ManagerScore::StepCoinCounter(float dt) {
  if (scoreCount >= scoreTarget || isLockCount) return;
  timercount += dt;
  if (timercount <= timerdelay) return;
  timercount = 0.0f;
  scoreCount += 1;
  ShowNumber(scoreText, scoreCount);
}

void ManagerScore::StepTotalCounter(float dt) {
  if (TotalScore >= TotalTargetScore || !isStartCount) return;
  timercount += dt;
  if (timercount <= timerdelayEndgame) return;
  timercount = 0.0f;
  // Big steps while far from the target, single coins for the last few.
  int stride = 1;
  for (int candidate : {20, 10, 5}) {
    if (TotalScore + candidate < TotalTargetScore) {
      stride = candidate;
      break;
    }
  }
  TotalScore += stride;
  ShowNumber(Total, TotalScore);
  if (TotalScore == TotalTargetScore && isload) ShowComplete();
}

void ManagerScore::ShowComplete() {
  if (!animCanvas) return;
  int complete = 1;
  if (isNewCompleteLevel) {
    complete = isCountOne ? 3 : 2;
    isCountOne = true;
  }
  animCanvas->SetInteger("complete", complete);
}

void ManagerScore::StepCountdown(float dt) {
  if (CountContinue <= 0.0f) return;
  timercount += dt;
  if (timercount <= timedelaycontinue) return;
  timercount = 0.0f;
  CountContinue -= 1.0f;
  if (CountContinue <= 0.0f) {
    CanvasTrigger("continueam");
    Invoke("OverGame", kPanelDelay);
  }
  if (TextContinue) TextContinue->SetText(lk::FormatFloat32(CountContinue));
}

void ManagerScore::ContinueGame() {
  // A level that has ended makes no more offers.
  if (isload) return;
  lk::Settings* settings = GetEngine().GetSettings();
  const int coins = settings ? settings->Read(keys::kCoinSum) : 0;
  if (sumRemainting) sumRemainting->SetText("(" + std::to_string(coins) + " remaining)");
  CanvasTrigger("continue");
  CountContinue = kReviveSeconds;
  // The label starts each offer on the full count; otherwise a second offer would open on the previous
  // offer's final 0 for a whole second.
  if (TextContinue) TextContinue->SetText(lk::FormatFloat32(CountContinue));
}

void ManagerScore::OkContinue() {
  // The button counts only while the offer runs and the level has not ended: a second tap, or a tap after
  // the countdown ran out, must neither charge again nor skip another wave.
  if (CountContinue <= 0.0f || isload) return;
  lk::Settings* settings = GetEngine().GetSettings();
  const int coins = settings ? settings->Read(keys::kCoinSum) : 0;
  CountContinue = 0.0f;
  if (!settings || coins < kReviveCost) {
    CanvasTrigger("continueam");
    Invoke("Rip", kPanelDelay);
    return;
  }
  if (ManagerHeath::instance) ManagerHeath::instance->isfullheath = true;
  if (Shot::instance) Shot::instance->GunAnimationTrue(4);
  settings->Write(keys::kCoinSum, coins - kReviveCost);
  settings->Save();
  CanvasTrigger("continueam");
  if (ManagerHeath::instance) ManagerHeath::instance->iscallcontinue = false;
  if (ManagerEmnemy::Instance) ManagerEmnemy::Instance->ContinueGameEmnemy();
}

void ManagerScore::Rip() {
  CanvasTrigger("rip");
}

void ManagerScore::OKRip() {
  CanvasTrigger("ripam");
  Invoke("OverGame", kPanelDelay);
}

void ManagerScore::WinGame() {
  // A level ends once: a second end (a late countdown, a second tap) must not pay the level again.
  if (isload) return;
  CanvasTrigger("win");
  if (MusicManager::Instance) {
    MusicManager::Instance->Victory();
    MusicManager::Instance->isSoundSetting = false;
  }
  iswin = true;
  CoinCompleteGame();
}

void ManagerScore::OverGame() {
  if (isload) return;
  TotalScore = 0;
  CanvasTrigger("gameover");
  if (MusicManager::Instance) {
    MusicManager::Instance->GameOver();
    MusicManager::Instance->isSoundSetting = false;
  }
  iswin = false;
  CoinCompleteGame();
}

void ManagerScore::CoinCompleteGame() {
  if (isload) return;
  isLockCount = true;
  StopWeapons();
  lk::Settings* settings = GetEngine().GetSettings();
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  const int level = scenes ? UIStartGame::LevelNumberOf(scenes->ActiveSceneName()) : 0;
  if (settings && settings->Read(keys::kOpenLevel) < level && iswin) {
    settings->Write(keys::kOpenLevel, level);
    isNewCompleteLevel = true;
  }
  const int earned = lk::SaturatedInt(2 * int64_t{scoreTarget});
  if (!isReward) ShowNumber(scoreText, earned);
  ShowNumber(Earned, earned);
  // The end panel offers to double the coins only when there are coins to double.
  if (earned <= 0 && UIManaer::Instance) UIManaer::Instance->ButtonWatchAdsDis();
  TotalTargetScore = earned;
  if (settings) {
    const int bonus = isNewCompleteLevel ? kFirstCompletionBonus : 0;
    settings->AddSaturating(keys::kCoinSum, int64_t{earned} + bonus);
    settings->Save();
  }
  isload = true;
}

void ManagerScore::StopWeapons() {
  if (!Shot::instance) return;
  Shot::instance->isstoptouche = true;
  Shot::instance->ischeckMouse = true;
  Shot::instance->isTouchEnter = false;
}

void ManagerScore::SetNewComplete() {
  if (isnotplus) return;
  isnotplus = true;
  // A reward taken before the bonus showed has already counted the bonus into the total's target: adding
  // it again would make the total claim 100 coins that were never paid. The panel still reaches its final
  // state, as it would when the bonus climbs on.
  if (isReward) {
    if (TotalScore == TotalTargetScore && isload) ShowComplete();
    return;
  }
  TotalTargetScore = lk::SaturatedInt(int64_t{TotalTargetScore} + kFirstCompletionBonus);
  ShowNumber(scoreText, lk::SaturatedInt(2 * int64_t{scoreTarget} + kFirstCompletionBonus));
}

void ManagerScore::RewardCoinDouble() {
  // The reward is paid once per level, however often the offer reports back.
  if (isReward) return;
  if (UIManaer::Instance) UIManaer::Instance->RewardWatchAdsDis();
  const int earned = lk::SaturatedInt(2 * int64_t{scoreTarget});
  if (lk::Settings* settings = GetEngine().GetSettings()) {
    settings->AddSaturating(keys::kCoinSum, earned);
    settings->Save();
  }
  if (UIManaer::Instance && Total) {
    const glm::vec3 where = WorldPointOf(Total->GetObject()) + glm::vec3(1.0f, 0.0f, 0.0f);
    UIManaer::Instance->FlyTextGamePlay(where, earned);
  }
  isReward = true;
  TotalTargetScore =
      lk::SaturatedInt(4 * int64_t{scoreTarget} + (isNewCompleteLevel ? kFirstCompletionBonus : 0));
  ShowNumber(scoreText, TotalTargetScore);
}

void ManagerScore::PauseGame() {
  ispause = true;
  if (animCanvas) animCanvas->SetBool("pause", true);
  GetEngine().GetTime().timeScale = 0.0f;
}

void ManagerScore::ContinueGamePlay() {
  ispause = false;
  if (animCanvas) animCanvas->SetBool("pause", false);
  lk::Time& time = GetEngine().GetTime();
  if (time.timeScale != 1.0f) time.timeScale = 1.0f;
}

void ManagerScore::CanvasTrigger(const char* name) {
  if (animCanvas) animCanvas->SetTrigger(name);
}

void ManagerScore::ShowNumber(const lk::Ref<lk::UiText>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}

}  // namespace lanekeep
