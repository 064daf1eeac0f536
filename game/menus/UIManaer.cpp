#include "game/menus/UIManaer.h"

#include <algorithm>

#include "game/ads/ADManager.h"
#include "game/audio/MusicManager.h"
#include "game/level/ManagerScore.h"
#include "game/level/Pool.h"
#include "game/level/Tags.h"
#include "game/menus/SceneLoad.h"
#include "game/menus/UIStartGame.h"
#include "platform/AsyncOperation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {}  // namespace

UIManaer* UIManaer::Instance = nullptr;

void UIManaer::Describe(lk::TypeBuilder<UIManaer>& type) {
  type.Field("MusicManagerObj", &UIManaer::MusicManagerObj)
      .Field("BuyAmmoObj", &UIManaer::BuyAmmoObj)
      .Field("flyText", &UIManaer::flyText)
      .Field("FlyText", &UIManaer::FlyText)
      .Field("targetCoin", &UIManaer::targetCoin)
      .Field("PanelLoader", &UIManaer::PanelLoader)
      .Field("Igslider", &UIManaer::Igslider)
      .Field("progress", &UIManaer::progress)
      .Field("ParticalDomSang", &UIManaer::ParticalDomSang)
      .Field("buttonWatchAds", &UIManaer::buttonWatchAds)
      .Field("rewardWatchAds", &UIManaer::rewardWatchAds);
  type.Method("Setting", &UIManaer::Setting)
      .Method("ReloadSence", &UIManaer::ReloadSence)
      .Method("OpenLevel", &UIManaer::OpenLevel)
      .Method("NextSence", &UIManaer::NextSence)
      .Method("BackStartGame", &UIManaer::BackStartGame)
      .Method("BackShopGame", &UIManaer::BackShopGame)
      .Method("BackMenuGame", &UIManaer::BackMenuGame)
      .Method("SetNewCompleteLevel", &UIManaer::SetNewCompleteLevel)
      .Method("SetStartCount", &UIManaer::SetStartCount)
      .Method("PauseGamePlay", &UIManaer::PauseGamePlay)
      .Method("DoubleCoin", &UIManaer::DoubleCoin)
      .Method("ButtonWatchAdsDis", &UIManaer::ButtonWatchAdsDis)
      .Method("RewardedCoinVideo", &UIManaer::RewardedCoinVideo)
      .Method("RewardWatchAdsDis", &UIManaer::RewardWatchAdsDis)
      .Method("GetButtonReward", &UIManaer::GetButtonReward);
}

void UIManaer::Start() {
  Instance = this;
  if (lk::Object* parent = flyText.Get()) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
      FlyText.push_back(lk::MakeRef(parent->Child(i)));
  }
  // The level controller owns the loading overlay; a scene without one keeps what it gave this object.
  if (const ManagerScore* score = ManagerScore::Instance) {
    if (score->canvasLoader) PanelLoader = score->canvasLoader;
    if (lk::Object* loader = score->igLoader.Get())
      Igslider = lk::MakeRef(loader->GetComponent<lk::UiImage>());
  }
  MusicManagerObj = lk::MakeRef(GetEngine().FindWithTag(tags::kMusicManager));
}

void UIManaer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// --- Leaving the level ---

void UIManaer::ReloadSence() {
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  if (!scenes) return;
  const std::string name = scenes->ActiveSceneName();
  if (!CanLoad(name)) return;
  ResetTimeScale();
  LoadSence(name);
}

void UIManaer::OpenLevel(const std::string& name) {
  LoadSence(name);
}

void UIManaer::NextSence() {
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  if (!scenes) return;
  const std::string current = scenes->ActiveSceneName();
  const int level = UIStartGame::LevelNumberOf(current);
  if (level <= 0) {
    GetEngine().GetLog().Warning("UIManaer on " + GetObject().Path() + ": NextSence: the active scene \"" +
                                 current + "\" is not a numbered level; staying");
    return;
  }
  // After the last level there is no scene for the next number: the player goes back to the level map.
  const std::string next = UIStartGame::LevelScene(level + 1);
  if (!scenes->IsKnownScene(next)) {
    BackMenuGame();
    return;
  }
  LoadSence(next);
}

void UIManaer::BackStartGame() {
  BackToMenu(UIStartGame::kStartPanel);
}

void UIManaer::BackMenuGame() {
  BackToMenu(UIStartGame::kLevelMapPanel);
}

void UIManaer::BackShopGame() {
  BackToMenu(UIStartGame::kShopPanel);
}

// The panel choice and the time scale change only when the menu is really loaded, so that a missing menu
// leaves a paused level paused under its pause panel.
void UIManaer::BackToMenu(int panel) {
  if (!CanLoad(kMenuScene)) return;
  UIStartGame::indexChoosePanel = panel;
  ResetTimeScale();
  LoadSence(kMenuScene);
}

void UIManaer::ResetTimeScale() {
  lk::Time& time = GetEngine().GetTime();
  if (time.timeScale != 1.0f) time.timeScale = 1.0f;
}

// A second request while a load runs (a double tap on Next) is ignored: two queued loads would build the
// scene twice.
bool UIManaer::CanLoad(const std::string& name) const {
  if (loading_) return false;
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  if (!scenes) return false;
  if (!scenes->IsKnownScene(name)) {
    GetEngine().GetLog().Warning("UIManaer on " + GetObject().Path() + ": scene \"" + name +
                                 "\" is not a known scene; the level stays as it is");
    return false;
  }
  return true;
}

bool UIManaer::LoadSence(const std::string& name) {
  if (!CanLoad(name)) return false;
  loading_ = true;
  // Only a load that could not be done comes back (a loaded scene replaces this one): the loader's own
  // lines are in the log; the level goes on without the overlay.
  StartRoutine(
      LoadBehindOverlay(*this, {ParticalDomSang, PanelLoader, Igslider, progress, operation, loading_}, name,
                        "UIManaer on " + GetObject().Path() + ": scene \"" + name +
                            "\" could not be loaded; the level goes on"));
  return true;
}

// --- Panels and the level controller ---

void UIManaer::Setting() {
  lk::Object* audio = MusicManagerObj.Get();
  if (MusicManager* music = audio ? audio->GetComponent<MusicManager>() : nullptr) music->CanvasSetting();
}

void UIManaer::SetNewCompleteLevel() {
  if (ManagerScore::Instance) ManagerScore::Instance->SetNewComplete();
}

// The interstitial comes first (when one is loaded), then the total counts up behind it. Without an ads
// manager no ad shows.
void UIManaer::SetStartCount() {
  if (ADManager* ads = ADManager::Instance(GetEngine())) ads->ShowInterstitial();
  if (ManagerScore::Instance) ManagerScore::Instance->isStartCount = true;
}

void UIManaer::PauseGamePlay() {
  if (ManagerScore::Instance) ManagerScore::Instance->PauseGame();
}

void UIManaer::DoubleCoin() {
  if (ManagerScore::Instance) ManagerScore::Instance->RewardCoinDouble();
}

void UIManaer::ButtonWatchAdsDis() {
  if (buttonWatchAds && buttonWatchAds->ActiveSelf()) buttonWatchAds->Hide();
}

void UIManaer::RewardedCoinVideo() {
  // A level that earned nothing has nothing to double: the offer does not open.
  if (ManagerScore::Instance && ManagerScore::Instance->scoreTarget <= 0) return;
  if (rewardWatchAds && !rewardWatchAds->ActiveSelf()) rewardWatchAds->Show();
}

void UIManaer::RewardWatchAdsDis() {
  if (rewardWatchAds && rewardWatchAds->ActiveSelf()) rewardWatchAds->Hide();
}

void UIManaer::GetButtonReward() {}

// --- Fly texts ---

void UIManaer::FlyTextGamePlay(glm::vec3 position, int value) {
  lk::Object* text = pool::FirstFree(FlyText);
  if (!text) return;
  PlaceFlyText(*text, position);
  if (auto* label = text->GetComponent<lk::UiText>()) label->SetText(std::to_string(value));
  text->Show();
}

// A label on a screen canvas lays out in reference pixels, so a world position is turned into the canvas
// point where the main camera shows it; a world canvas lays out in the world's x and y, so the position is
// the point itself. The label's offset then moves its centre there.
void UIManaer::PlaceFlyText(lk::Object& text, glm::vec3 position) {
  lk::Transform& transform = text.GetTransform();
  const lk::Canvas* canvas = lk::UiLayout::CanvasOf(text);
  const lk::Camera* camera = lk::Camera::Main(GetEngine());
  const bool inWorld = canvas && canvas->InWorld();
  if (!canvas || (!camera && !inWorld) || !text.Parent()) {
    transform.SetPosition(position);
    return;
  }
  const glm::vec2 wanted =
      inWorld ? glm::vec2(position) : canvas->ScreenToCanvas(camera->WorldToScreen(position));
  lk::UiLayout layout;
  const glm::vec2 now = layout.Of(text).rect.Center();
  const glm::vec2 parentScale = layout.Of(*text.Parent()).scale;
  glm::vec3 local = transform.LocalPosition();
  local.x += (wanted.x - now.x) / parentScale.x;
  local.y += (wanted.y - now.y) / parentScale.y;
  transform.SetLocalPosition(local);
}

}  // namespace lanekeep
