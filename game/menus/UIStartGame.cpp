/*
 * Runs the menu from its start to its removal: it prepares the stored keys, switches the panels,
 * answers Back and keeps the coin labels current. Start goes through a fixed sequence: stored keys
 * and introduction first, then the panel named by indexChoosePanel, then the level buttons, locks
 * and shop. After that Update advances the map scroll and compares the stored balance with the one
 * the shop was last drawn for. The settings store is the state the steps share, so coins written
 * anywhere else appear here on the next frame. The level-name helpers at the top are static, and
 * the in-level interface uses them without a menu alive.
 */
#include "game/menus/UIStartGame.h"

#include <charconv>
#include <string_view>

#include "game/ads/ADManager.h"
#include "game/audio/MusicManager.h"
#include "game/level/StoredKeys.h"
#include "game/menus/MenuObjects.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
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
using menu::HideObject;
using menu::ShowObject;

}  // namespace

// Start reads this without resetting it, so a menu loaded again opens on the same panel unless
// somebody sets another value first.
int UIStartGame::indexChoosePanel = UIStartGame::kStartPanel;
UIStartGame* UIStartGame::current_ = nullptr;

// from_chars stops at the first character that does not belong to the number, so comparing its end
// with the text's end is what rejects "12a". In that case value already holds 12: use it only when
// the result is true. A minus sign is accepted, while a leading space or plus sign is not, and a
// number too large for int fails.
bool UIStartGame::ParseWhole(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

std::string UIStartGame::LevelScene(int level) {
  return kLevelPrefix + std::to_string(level);
}

// The prefix is 5 characters long, so "level7" leaves "7" and gives 7, "StartGame" leaves "Game"
// and gives 0, and "stage12" gives 12. "level-2" gives -2, so callers should test for a number
// above 0, not just for a nonzero one. The size test comes first because substr throws when it
// starts past the end of a shorter name.
int UIStartGame::LevelNumberOf(const std::string& sceneName) {
  const std::size_t prefix = std::string_view(kLevelPrefix).size();
  int level = 0;
  return sceneName.size() > prefix && ParseWhole(sceneName.substr(prefix), level) ? level : 0;
}

// Compares the prefix before parsing, so "stage12" gives 0 here although LevelNumberOf gives 12.
int UIStartGame::LevelNumberOfLevel(const std::string& sceneName) {
  return sceneName.starts_with(kLevelPrefix) ? LevelNumberOf(sceneName) : 0;
}

void UIStartGame::Describe(lk::TypeBuilder<UIStartGame>& type) {
  // The registered name is a string separate from the member pointer: renaming a member leaves its
  // registered name as it was.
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
  // The shop's fields join the same builder here, so a new one belongs in DescribeShop and not in
  // the list above.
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
    // The callback captures this, so the token is held as long as the component lives and
    // OnDestroy lets it go.
    lifecycleToken_ = lifecycle->Subscribe([this](lk::AppEvent event) {
      if (event == lk::AppEvent::Back) Back();
    });
  }
  lk::Settings* settings = GetEngine().GetSettings();
  // Without a settings store the start ends here, with no panel chosen and no shop set up.
  // InitShopKeys relies on this return.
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
    // The test is whether the key exists, not whether the balance is 0, so a player who has spent
    // everything is not given the first coins again.
    settings->Write(keys::kCoinSum, keys::kFirstCoins);
    settings->Save();
  }
  if (MusicManager* music = MusicManager::Instance) {
    music->SetStartSettingSound();
    // Taken before the switch below, because each of the three panel methods hides the settings
    // panel through this reference.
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
  // Another menu may have started before this one is destroyed; its pointer must survive.
  if (current_ == this) current_ = nullptr;
}

// One press undoes one step. With the settings open over the shop, the first press closes the
// settings and the second returns to the start panel.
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

// The shop's keys, the unlock panels of what is owned (bought, or won from a gift in a level) and the
// first look of every line.
void UIStartGame::InitShopKeys() {
  // Dereferenced without a check: Start calls this only after it has found the settings store.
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
    // Either key is enough: a purchase key at 0 with the availability key at 1 still hides the
    // panel. Nothing here shows a panel again.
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
  // Like MenuGame and ShopGame, this sets all four panels, so it works from whatever state the
  // scene or the last switch left, and an open settings panel closes with the switch.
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
    // The map opens at the place for the highest level won. Without settings it keeps the position
    // it had.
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
  // The other panels stay as they are, so closing the settings uncovers the one that was in use.
  ShowObject(SettingGameObj.Get());
}

void UIStartGame::Update() {
  // Each scroll mode has its own flag and target. The flag goes in by reference, so a step can end
  // its own mode without touching the others.
  ScrollStep(isscroll, indexnext, true);
  ScrollStep(isscrolldown, indexdown, false);
  ScrollStep(isscrolldownfaster, indexdownfaster, false);
  ScrollStep(isscrollupfaster, indexnextupfaster, true);
  // One read serves both labels and the comparison below: if the shop was drawn for 200 coins and
  // a reward makes it 300, the labels change and SetCoinSum runs in the same frame.
  const int coins = Coins();
  const std::string text = std::to_string(coins);
  if (CoinSum) CoinSum->SetText(text);
  if (CoinSumMenu) CoinSumMenu->SetText(text);
  // Coins also change outside the shop's own purchases (an item unlock, the rewarded video): the looks
  // follow the balance whenever it moves.
  if (shopRefreshed_ && coins != shownBalance_) SetCoinSum();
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

// Without a settings store the balance reads as 0, so callers need no check of their own.
int UIStartGame::Coins() const {
  const lk::Settings* settings = GetEngine().GetSettings();
  return settings ? settings->Read(keys::kCoinSum) : 0;
}

void UIStartGame::Warn(const std::string& what) const {
  GetEngine().GetLog().Warning("UIStartGame on " + GetObject().Path() + ": " + what);
}

}  // namespace lanekeep
