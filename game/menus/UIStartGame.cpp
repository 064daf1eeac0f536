#include "game/menus/UIStartGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/ads/ADManager.h"
#include "game/audio/MusicManager.h"
#include "game/level/StoredKeys.h"
#include "platform/AsyncOperation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

using U = UIStartGame;

void ShowObject(lk::Object* object) {
  if (object && !object->ActiveSelf()) object->Show();
}

void HideObject(lk::Object* object) {
  if (object && object->ActiveSelf()) object->Hide();
}

}  // namespace

int UIStartGame::indexChoosePanel = UIStartGame::kStartPanel;
UIStartGame* UIStartGame::current_ = nullptr;

bool UIStartGame::ParseWhole(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

void UIStartGame::Describe(lk::TypeBuilder<UIStartGame>& type) {
  type.Field("CoinSum", &U::CoinSum)
      .Field("CoinSumMenu", &U::CoinSumMenu)
      .Field("MenuGameObj", &U::MenuGameObj)
      .Field("StartGameObj", &U::StartGameObj)
      .Field("ShopGameObj", &U::ShopGameObj)
      .Field("SettingGameObj", &U::SettingGameObj)
      .Field("PanelLoader", &U::PanelLoader)
      .Field("level", &U::level)
      .Field("Igslider", &U::Igslider)
      .Field("progress", &U::progress)
      .Field("ParticalDomSang", &U::ParticalDomSang)
      .Field("timer", &U::timer)
      .Field("timerDelay", &U::timerDelay)
      .Field("TrasIGLevel1", &U::TrasIGLevel1)
      .Field("TrasIGLevel2", &U::TrasIGLevel2)
      .Field("TrasIGLevel3", &U::TrasIGLevel3)
      .Field("TrasIGLevel4", &U::TrasIGLevel4)
      .Field("TrasIGLevel5", &U::TrasIGLevel5)
      .Field("SumButtonLevel", &U::SumButtonLevel)
      .Field("scrollMap", &U::scrollMap)
      .Field("isscroll", &U::isscroll)
      .Field("indexnext", &U::indexnext)
      .Field("isscrolldown", &U::isscrolldown)
      .Field("indexdown", &U::indexdown)
      .Field("isscrollupfaster", &U::isscrollupfaster)
      .Field("indexnextupfaster", &U::indexnextupfaster)
      .Field("isscrolldownfaster", &U::isscrolldownfaster)
      .Field("indexdownfaster", &U::indexdownfaster)
      .Field("objIntro", &U::objIntro)
      .Field("animCanvas", &U::animCanvas);
  DescribeShop(type);
  type.Method("StartGame", &U::StartGame)
      .Method("MenuGame", &U::MenuGame)
      .Method("ShopGame", &U::ShopGame)
      .Method("SettingGame", &U::SettingGame)
      .Method("OpenLevel", &U::OpenLevel)
      .Method("Intro", &U::Intro)
      .Method("OpenLevelIntro", &U::OpenLevelIntro)
      .Method("UpMenu", &U::UpMenu)
      .Method("DownMenu", &U::DownMenu)
      .Method("UpFasterMenu", &U::UpFasterMenu)
      .Method("DownFasterMenu", &U::DownFasterMenu)
      .Method("ShareFacebook", &U::ShareFacebook)
      .Method("RateApp", &U::RateApp)
      .Method("LeaderBroad", &U::LeaderBroad)
      .Method("ShowRewarded", &U::ShowRewarded);
}

// --- The start sequence ---

void UIStartGame::Start() {
  current_ = this;
  if (auto* lifecycle = GetEngine().GetService<lk::AppLifecycle>()) {
    lifecycleToken_ = lifecycle->Subscribe([this](lk::AppEvent event) {
      if (event == lk::AppEvent::Back) Back();
    });
  }
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  ReportMissingPanels();

  // The introduction shows until the introductory level has been launched once.
  settings->InitKey(keys::kIntro, 0);
  if (settings->Read(keys::kIntro) == 0) {
    ShowObject(objIntro.Get());
    if (animCanvas) animCanvas->SetTrigger(kIntroTrigger);
  } else {
    HideObject(objIntro.Get());
  }
  // A first launch starts with coins to spend in the shop.
  if (!settings->Exists(keys::kCoinSum)) {
    settings->Write(keys::kCoinSum, keys::kFirstCoins);
    settings->Save();
  }
  if (MusicManager* music = MusicManager::Instance) {
    music->SetStartSettingSound();
    SettingGameObj = music->canvasSetting;
  }
  switch (indexChoosePanel) {
    case kStartPanel:
      StartGame();
      break;
    case kLevelMapPanel:
      MenuGame();
      break;
    case kShopPanel:
      ShopGame();
      break;
    default:
      Warn("indexChoosePanel " + std::to_string(indexChoosePanel) +
           " is not a panel (0 start, 1 level map, 2 shop); the panels stay as the scene made them");
      break;
  }
  settings->InitKey(keys::kOpenLevel, 0);
  CollectLevelButtons();
  SetLocks();
  SetUpShop();
  InitShopKeys();
}

void UIStartGame::OnDestroy() {
  lifecycleToken_.reset();
  if (current_ == this) current_ = nullptr;
}

void UIStartGame::Back() {
  if (PanelLoader && PanelLoader->ActiveInHierarchy()) return;  // a scene is loading
  if (SettingGameObj && SettingGameObj->ActiveSelf()) {
    SettingGameObj->SetActive(false);
    return;
  }
  const bool away = (MenuGameObj && MenuGameObj->ActiveSelf()) || (ShopGameObj && ShopGameObj->ActiveSelf());
  if (away) StartGame();
}

// The panels the menu cannot work without; the settings panel comes from the audio manager and may be
// missing.
void UIStartGame::ReportMissingPanels() {
  const struct {
    const lk::Ref<lk::Object>& panel;
    const char* field;
  } panels[] = {{StartGameObj, "StartGameObj"},
                {MenuGameObj, "MenuGameObj"},
                {ShopGameObj, "ShopGameObj"},
                {PanelLoader, "PanelLoader"}};
  for (const auto& p : panels) {
    if (!p.panel) Warn(std::string(p.field) + ": no panel is set; switching to it does nothing");
  }
}

void UIStartGame::CollectLevelButtons() {
  for (const lk::Ref<lk::Object>* group :
       {&TrasIGLevel1, &TrasIGLevel2, &TrasIGLevel3, &TrasIGLevel4, &TrasIGLevel5}) {
    if (const lk::Object* parent = group->Get()) {
      for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        SumButtonLevel.push_back(lk::MakeRef(parent->Child(i)));
    }
  }
  for (std::size_t i = 0; i < SumButtonLevel.size(); ++i) {
    lk::Object* button = SumButtonLevel[i].Get();
    lk::Object* number = button ? button->Child(kNumberChild) : nullptr;
    auto* label = number ? number->GetComponent<lk::UiText>() : nullptr;
    if (!label) {
      Warn("level button " + std::to_string(i + 1) + " (" + (button ? button->Path() : "gone") + "): child " +
           std::to_string(kNumberChild) + " has no number label");
      continue;
    }
    label->SetText(std::to_string(i + 1));
  }
}

// Every won level and the next one are open; the next one carries the marker. With the whole campaign
// won every level is open and there is no marker.
void UIStartGame::SetLocks() {
  const int n = GetEngine().GetSettings()->Read(keys::kOpenLevel);
  const auto child = [this](int button, std::size_t index) -> lk::Object* {
    if (button < 0 || static_cast<std::size_t>(button) >= SumButtonLevel.size()) return nullptr;
    lk::Object* object = SumButtonLevel[static_cast<std::size_t>(button)].Get();
    return object ? object->Child(index) : nullptr;
  };
  if (n < kLevelCount) {
    for (int i = 0; i <= n; ++i)
      HideObject(child(i, kLockChild));
    ShowObject(child(n, kMarkerChild));
  } else {
    for (int i = 0; i < static_cast<int>(SumButtonLevel.size()); ++i)
      HideObject(child(i, kLockChild));
  }
}

// The shop's keys, the unlock panels of what is owned (bought, or won from a gift in a level) and the
// first look of every line.
void UIStartGame::InitShopKeys() {
  lk::Settings& settings = *GetEngine().GetSettings();
  settings.InitKey(keys::kCountBigClip, 0);
  const struct {
    const char* purchase;
    const char* available;
    const lk::Ref<lk::Object>& panel;
  } owned[] = {{keys::kUziUnlock, keys::kGun2, UziUnlocknow},
               {keys::kM16Unlock, keys::kGun3, M16Unlocknow},
               {keys::kBoomUnlock, keys::kBoom, BoomUnlocknow},
               {keys::kFireUnlock, keys::kFire, FireUnlocknow},
               {keys::kTulanhUnlock, keys::kTulanh, TulanhUnlocknow}};
  for (const auto& o : owned) {
    settings.InitKey(o.purchase, 0);
    if (settings.Read(o.purchase) == 1 || settings.Read(o.available) == 1) HideObject(o.panel.Get());
  }
  for (const char* stock :
       {keys::kCountGun2, keys::kCountGun3, keys::kCountFire, keys::kCountBoom, keys::kCountTulanh})
    settings.InitKey(stock, 0);
  SetCoinSum();
  for (const char* upgrade : {keys::kUpgradeShotgun, keys::kUpgradeUzi, keys::kUpgradeM16, keys::kUpgradeBoom,
                              keys::kUpgradeFire, keys::kUpgradeTulanh})
    settings.InitKey(upgrade, 0);
  StoreWeapons();
}

// --- Panels ---

void UIStartGame::StartGame() {
  ShowObject(StartGameObj.Get());
  HideObject(MenuGameObj.Get());
  HideObject(ShopGameObj.Get());
  HideObject(SettingGameObj.Get());
}

void UIStartGame::MenuGame() {
  HideObject(StartGameObj.Get());
  // Reopening a map that shows already leaves it where the player scrolled it.
  if (MenuGameObj && !MenuGameObj->ActiveSelf()) {
    MenuGameObj->Show();
    if (const lk::Settings* settings = GetEngine().GetSettings())
      SetMapPosition(MapPositionFor(settings->Read(keys::kOpenLevel)));
  }
  HideObject(ShopGameObj.Get());
  HideObject(SettingGameObj.Get());
}

void UIStartGame::ShopGame() {
  HideObject(StartGameObj.Get());
  HideObject(MenuGameObj.Get());
  ShowObject(ShopGameObj.Get());
  HideObject(SettingGameObj.Get());
}

void UIStartGame::SettingGame() {
  ShowObject(SettingGameObj.Get());
}

// --- The map's position ---

// The map's groups are laid out so that these positions put the next level in view.
float UIStartGame::MapPositionFor(int n) {
  const float f = static_cast<float>(n);
  if (n >= 10 && n <= 24) return f * 0.033f + 0.053f;
  if (n >= 6 && n <= 9) return f * 0.033f - 0.053f;
  return f * 0.033f;
}

float UIStartGame::Round2(float position) {
  const float hundredths = position * 100.0f;
  return std::nearbyint(hundredths) / 100.0f;
}

float UIStartGame::StepUpTarget(float p) {
  for (const float stop : kStepStops) {
    if (stop > p) return stop;
  }
  return p;
}

float UIStartGame::StepDownTarget(float p) {
  if (p <= kStepStops[0]) return 0.0f;
  for (std::size_t i = 1; i < std::size(kStepStops); ++i) {
    if (p <= kStepStops[i]) return kStepStops[i - 1];
  }
  return p;
}

float UIStartGame::FastUpTarget(float p) {
  for (const float stop : kFastStops) {
    if (stop > p) return stop;
  }
  return p;
}

float UIStartGame::FastDownTarget(float p) {
  if (p <= kFastStops[0]) return 0.0f;
  for (std::size_t i = 1; i < std::size(kFastStops); ++i) {
    if (p <= kFastStops[i]) return kFastStops[i - 1];
  }
  return p;
}

float UIStartGame::MapPosition() const {
  return scrollMap ? scrollMap->NormalizedPosition() : 0.0f;
}

void UIStartGame::SetMapPosition(float position) {
  if (scrollMap) scrollMap->SetNormalizedPosition(position);
}

void UIStartGame::UpMenu() {
  indexnext = StepUpTarget(Round2(MapPosition()));
  isscroll = true;
}

void UIStartGame::DownMenu() {
  indexdown = StepDownTarget(Round2(MapPosition()));
  isscrolldown = true;
}

void UIStartGame::UpFasterMenu() {
  indexnextupfaster = FastUpTarget(Round2(MapPosition()));
  isscrollupfaster = true;
}

void UIStartGame::DownFasterMenu() {
  indexdownfaster = FastDownTarget(Round2(MapPosition()));
  isscrolldownfaster = true;
}

void UIStartGame::Update() {
  ScrollStep(isscroll, indexnext, true);
  ScrollStep(isscrolldown, indexdown, false);
  ScrollStep(isscrolldownfaster, indexdownfaster, false);
  ScrollStep(isscrollupfaster, indexnextupfaster, true);
  const int coins = Coins();
  const std::string text = std::to_string(coins);
  if (CoinSum) CoinSum->SetText(text);
  if (CoinSumMenu) CoinSumMenu->SetText(text);
  // Coins also change outside the shop's own purchases (an item unlock, the rewarded video): the looks
  // follow the balance whenever it moves.
  if (shopRefreshed_ && coins != shownBalance_) SetCoinSum();
}

// One tick moves the map a hundredth; the accumulator is shared by the four modes and starts again from 0
// at each tick, so at 60 frames a second the map moves a hundredth every second frame.
void UIStartGame::ScrollStep(bool& running, float target, bool up) {
  const float p = Round2(MapPosition());
  if (up ? !(target > p) : !(target < p)) {
    running = false;
    return;
  }
  if (!running) return;
  timer += GetEngine().GetTime().deltaTime;
  if (timer > timerDelay) {
    timer = 0.0f;
    SetMapPosition(Round2(MapPosition() + (up ? kScrollTick : -kScrollTick)));
  }
  const float now = Round2(MapPosition());
  if (up ? (now > 1.0f || target > 1.0f) : (now < 0.0f || target < 0.0f)) running = false;
}

// --- Opening a level ---

void UIStartGame::OpenLevel(lk::Object* label) {
  if (MusicManager* music = MusicManager::Instance) music->StartLevel();
  const auto* text = label ? label->GetComponent<lk::UiText>() : nullptr;
  if (!text) {
    Warn("OpenLevel: the button passes no number label; nothing opens");
    return;
  }
  level = text->Text();
  int number = 0;
  if (!ParseWhole(level, number)) {
    Warn("OpenLevel: the label " + label->Path() + " shows \"" + level +
         "\", not a level number; nothing opens");
    return;
  }
  // A locked level only plays the sound.
  if (GetEngine().GetSettings()->Read(keys::kOpenLevel) + 1 < number) return;
  level = kLevelPrefix + level;
  StartLoad(level);
}

// The introductory level is marked as launched only when it can really be loaded.
void UIStartGame::Intro() {
  if (!IsKnownScene(kIntroLevel)) {
    Warn(std::string("Intro: scene \"") + kIntroLevel + "\" is not a known scene; the menu stays as it is");
    return;
  }
  lk::Settings* settings = GetEngine().GetSettings();
  settings->Write(keys::kIntro, 1);
  settings->Save();
  OpenLevelIntro(kIntroLevel);
}

void UIStartGame::OpenLevelIntro(const std::string& name) {
  if (MusicManager* music = MusicManager::Instance) music->StartLevel();
  level = name;
  StartLoad(level);
}

bool UIStartGame::IsKnownScene(const std::string& name) const {
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  return scenes && scenes->IsKnownScene(name);
}

// A second request while a load runs (a double tap) is ignored: two queued loads would build the scene
// twice. Scene names go through the catalog, never to the file system as they are.
void UIStartGame::StartLoad(const std::string& name) {
  if (loading_) return;
  if (!IsKnownScene(name)) {
    Warn("scene \"" + name + "\" is not a known scene; the menu stays as it is");
    return;
  }
  loading_ = true;
  StartRoutine(LoadRoutine(name));
}

lk::Routine UIStartGame::LoadRoutine(std::string name) {
  for (const lk::Ref<lk::Object>& spot : ParticalDomSang)
    HideObject(spot.Get());
  ShowObject(PanelLoader.Get());
  progress = 0.0f;
  if (Igslider) Igslider->SetFillAmount(progress);
  co_await lk::WaitSeconds{kLoaderDelay};
  lk::SceneManager* scenes = GetEngine().GetSceneManager();
  operation = scenes ? scenes->LoadSceneAsync(name) : nullptr;
  while (operation && !operation->isDone) {
    progress = std::clamp(operation->progress / kBuiltProgress, 0.0f, 1.0f);
    if (Igslider) Igslider->SetFillAmount(progress);
    co_await lk::NextFrame{};
  }
  // Only a load that could not be done comes back here (a loaded scene replaces the menu).
  if (!operation || operation->failed) {
    Warn("scene \"" + name + "\" could not be loaded; the menu goes on");
    HideObject(PanelLoader.Get());
  }
  operation.reset();
  loading_ = false;
}

// --- Small buttons ---

// The link is the build's setting; the opener hands on nothing else.
void UIStartGame::ShareFacebook() {
  if (auto* links = GetEngine().GetService<lk::LinkOpener>()) links->Open(links->ConfiguredLink());
}

// The rewarded video comes from the ads manager (it pays the coins); a scene without one offers none.
void UIStartGame::ShowRewarded() {
  if (ADManager* ads = ADManager::Instance(GetEngine())) ads->RewardedVideo();
}

int UIStartGame::Coins() const {
  const lk::Settings* settings = GetEngine().GetSettings();
  return settings ? settings->Read(keys::kCoinSum) : 0;
}

void UIStartGame::Warn(const std::string& what) const {
  GetEngine().GetLog().Warning("UIStartGame on " + GetObject().Path() + ": " + what);
}

}  // namespace lanekeep
