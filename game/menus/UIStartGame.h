// The menu scene's controller: the start panel with its introduction, the level map with its locks, marker
// and animated scrolling, opening a level through the loading overlay, the small buttons (share, rewarded
// video), and the shop on its two tabs (unlocks, upgrade ladders with pips, the bigger clip, stock packs,
// affordable and greyed looks, floating price texts). UIStartGame.cpp holds the start sequence, the panels
// and the small buttons; UIStartGameMap.cpp the level map and opening a level (through SceneLoad.h, the load
// the level's interface uses too); UIStartGameShop.cpp the shop's lines and purchases;
// UIStartGameShopPanel.cpp the shop's fields, floating price texts and tabs.
//
// The panel the menu opens on is the static indexChoosePanel: it lives in memory for the whole run, and the
// in-level buttons set it before they load the menu.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Animator;
class Object;
class UiImage;
class UiScrollView;
class UiText;
struct AsyncOperation;
}  // namespace lk

namespace lanekeep {

class UIStartGame : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<UIStartGame>& type);

  // The menu scene's name.
  static constexpr const char* kMenuScene = "StartGame";
  // The panels the menu can open on.
  static constexpr int kStartPanel = 0;
  static constexpr int kLevelMapPanel = 1;
  static constexpr int kShopPanel = 2;
  // Which panel the menu opens on next: kStartPanel, kLevelMapPanel or kShopPanel.
  static int indexChoosePanel;

  // The campaign's length: the map has this many level buttons.
  static constexpr int kLevelCount = 30;
  // The children of a level button, by index (child 1 is decoration).
  static constexpr std::size_t kMarkerChild = 0;
  static constexpr std::size_t kLockChild = 2;
  static constexpr std::size_t kNumberChild = 3;
  // Level scenes are "level" followed by the level number; the introductory level is level 1.
  static constexpr const char* kLevelPrefix = "level";
  // The scene of a level number ("level7" for 7).
  static std::string LevelScene(int level);
  // The level number in a level scene's name: what follows the prefix's length ("level7" -> 7); 0 when
  // that is not a whole number. The prefix itself is not compared.
  static int LevelNumberOf(const std::string& sceneName);
  // The level number of a scene named "levelN"; 0 for a scene of any other name.
  static int LevelNumberOfLevel(const std::string& sceneName);
  static constexpr const char* kIntroLevel = "level1";
  // The menu canvas's trigger that plays the introduction.
  static constexpr const char* kIntroTrigger = "intro";
  // The map scroll's stops: the step scroll's fine ladder and the fast scroll's coarse one (0 is the
  // bottom of both).
  static constexpr float kStepStops[] = {0.09f, 0.25f, 0.5f, 0.65f, 0.85f, 1.0f};
  static constexpr float kFastStops[] = {0.34f, 0.73f, 1.0f};
  // One scroll tick moves the map this much.
  static constexpr float kScrollTick = 0.01f;

  // The shop's limits: a line whose key is above its "refused above" value sells no more.
  static constexpr int kClipTop = 6;
  static constexpr int kGunUpgradeTop = 5;
  static constexpr int kItemUpgradeTop = 4;
  static constexpr int kUziPack = 32;
  static constexpr int kUziStockLimit = 480;
  static constexpr int kM16Pack = 28;
  static constexpr int kM16StockLimit = 420;
  static constexpr int kItemStockLimit = 20;
  // What an upgrade line's price label reads at its top.
  static constexpr const char* kMaxLabel = "MAX";

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Escape or the phone's Back: closes the settings panel, or goes from the map or the shop back to the
  // start panel; on the start panel it does nothing (the menu never quits by itself).
  void Back();

  // The menu that started last; null when none is alive (for the autoplayer and tests).
  static UIStartGame* Current() { return current_; }

  // --- Bound to the menu's buttons ---
  void StartGame();
  void MenuGame();
  void ShopGame();
  void SettingGame();
  // Opens the level whose number the label shows, when that level is open.
  void OpenLevel(lk::Object* label);
  void Intro();
  void OpenLevelIntro(const std::string& name);
  void UpMenu();
  void DownMenu();
  void UpFasterMenu();
  void DownFasterMenu();
  void ShareFacebook();
  void RateApp() {}
  void LeaderBroad() {}
  void ShowRewarded();

  // --- The shop (UIStartGameShop.cpp) ---
  void BigClip();
  void UpgradeDame();
  void UziUpgrade();
  void M16Upgrade();
  void BoomUpgrade();
  void FireUpgrade();
  void TulanhUpgrade();
  void BuyAmmoUzi();
  void BuyAmmoM16();
  void BuyAmmoBoom();
  void BuyAmmoFire();
  void BuyAmmoTulanh();
  void UziUnlock();
  void M16Unlock();
  void BoomUnlock();
  void FireUnlock();
  void TulanhUnlock();
  void StoreWeapons();
  void StoreExplosion();
  // Writes the balance into both coin labels and refreshes every shop line.
  void SetCoinSum();
  // Shows the affordable look when the balance is above the price, the greyed look when below; an equal
  // balance leaves both as they are.
  void SetXanhXam(int price, lk::Object* xanh, lk::Object* xam);
  // Shows "-" and the label's price on the next floating text of the pool, where the pointer is.
  void FlyText(lk::UiText* label);
  void SetMaxBigClip();
  void ShotgunUpgrade();
  void SetUziUpgrade();
  void SetM16Upgrade();
  void SetBoomUpgrade();
  void SetFireUpgrade();
  void SetTulanhUpgrade();
  void SetUziAmmo();
  void SetM16Ammo();
  void SetBoomAmmo();
  void SetFireAmmo();
  void SetTulanhAmmo();

  // The first map position for a highest level won, and the two-decimal rounding of map positions
  // (halves to even), both in single precision.
  static float MapPositionFor(int openLevel);
  static float Round2(float position);
  // The targets of the four scroll buttons from a rounded map position.
  static float StepUpTarget(float p);
  static float StepDownTarget(float p);
  static float FastUpTarget(float p);
  static float FastDownTarget(float p);

  // --- Map and menu (designer's settings and references) ---
  lk::Ref<lk::UiText> CoinSum;
  lk::Ref<lk::UiText> CoinSumMenu;
  lk::Ref<lk::Object> MenuGameObj;
  lk::Ref<lk::Object> StartGameObj;
  lk::Ref<lk::Object> ShopGameObj;
  lk::Ref<lk::Object> SettingGameObj;
  lk::Ref<lk::Object> PanelLoader;
  std::string level;
  lk::Ref<lk::UiImage> Igslider;
  std::shared_ptr<lk::AsyncOperation> operation;
  float progress = 0.0f;
  std::vector<lk::Ref<lk::Object>> ParticalDomSang;
  float timer = 0.0f;
  float timerDelay = 0.02f;
  lk::Ref<lk::Object> TrasIGLevel1;
  lk::Ref<lk::Object> TrasIGLevel2;
  lk::Ref<lk::Object> TrasIGLevel3;
  lk::Ref<lk::Object> TrasIGLevel4;
  lk::Ref<lk::Object> TrasIGLevel5;
  std::vector<lk::Ref<lk::Object>> SumButtonLevel;
  // The level map's scroll view.
  lk::Ref<lk::UiScrollView> scrollMap;
  bool isscroll = false;
  float indexnext = 0.0f;
  bool isscrolldown = false;
  float indexdown = 0.0f;
  bool isscrollupfaster = false;
  float indexnextupfaster = 0.0f;
  bool isscrolldownfaster = false;
  float indexdownfaster = 0.0f;
  lk::Ref<lk::Object> objIntro;
  lk::Ref<lk::Animator> animCanvas;

  // --- Shop (designer's references) ---
  lk::Ref<lk::Object> TrasIGShotgun, TrasIgUzi, TrasIgM16, TrasIgBoom, TrasIgFire, TrasIgTulanh;
  std::vector<lk::Ref<lk::Object>> IgShotgun, IgUzi, IgM16, IgBoom, IgFire, IgTulanh;
  lk::Ref<lk::Object> FlyTextButton;
  std::vector<lk::Ref<lk::Object>> SumFlyText;
  lk::Ref<lk::Object> WeaponsObj, ExplosionObj;
  lk::Ref<lk::Object> XanhWeapons, XamWeapons, XanhExplosion, XamExplosion;
  lk::Ref<lk::UiText> BigClipText, BigClipCoin, ShotUpgradeCoin;
  lk::Ref<lk::Object> XanhShotGunClip, XamShotGunClip, XanhShotGunUpgrade, XamShotGunUpgrade;
  lk::Ref<lk::UiText> uziAmmoText, uziAmmoCoin, uziUpgrade;
  lk::Ref<lk::Object> XanhUziAmmom, XamUziAmmo, XanhUziUpgrade, XamUziUpgrade;
  lk::Ref<lk::UiText> m16AmmoText, m16AmmoCoin, m16Upgrade;
  lk::Ref<lk::Object> XanhM16Ammom, XamM16Ammo, XanhM16Upgrade, XamM16Upgrade;
  lk::Ref<lk::UiText> boomAmmoText, boomAmmoCoin, boomUpgrade;
  lk::Ref<lk::Object> XanhBoomAmmom, XamBoomAmmo, XanhBoomUpgrade, XamBoomUpgrade;
  lk::Ref<lk::UiText> fireAmmoText, fireAmmoCoin, fireUpgrade;
  lk::Ref<lk::Object> XanhFireAmmom, XamFireAmmo, XanhFireUpgrade, XamFireUpgrade;
  lk::Ref<lk::UiText> tulanhAmmoText, tulanhAmmoCoin, tulanhUpgrade;
  lk::Ref<lk::Object> XanhTulanhAmmom, XamTulanhAmmo, XanhTulanhUpgrade, XamTulanhUpgrade;
  lk::Ref<lk::Object> UziUnlocknow, M16Unlocknow, BoomUnlocknow, FireUnlocknow, TulanhUnlocknow;
  lk::Ref<lk::UiText> UziUnlocText, M16UnlocText, BoomUnlocText, FireUnlocText, TulanhUnlocText;
  int indexbuy = 0;

  // The whole number a text shows, all of it; false for anything else ("", "12a", "MAX").
  static bool ParseWhole(const std::string& text, int& value);

  // One of the six upgrade ladders or the clip line, one of the five stock lines, one of the five unlocks
  // (UIStartGameShop.cpp).
  struct UpgradeLine;
  struct StockLine;
  struct UnlockLine;

 private:
  std::shared_ptr<void> lifecycleToken_;
  // --- Map ---
  void ReportMissingPanels();
  void CollectLevelButtons();
  void SetLocks();
  void InitShopKeys();
  // One of the four scroll modes for this frame; `up` moves towards higher positions.
  void ScrollStep(bool& running, float target, bool up);
  float MapPosition() const;
  void SetMapPosition(float position);
  // Starts the load routine for a scene of the catalog; an unknown name is logged and nothing changes.
  void StartLoad(const std::string& name);
  bool IsKnownScene(const std::string& name) const;
  int Coins() const;

  // --- Shop ---
  static void DescribeShop(lk::TypeBuilder<UIStartGame>& type);
  void SetUpShop();
  void RefreshUpgrade(const UpgradeLine& line);
  void RefreshStock(const StockLine& line);
  void BuyUpgrade(const UpgradeLine& line);
  void BuyStock(const StockLine& line);
  void BuyUnlock(const UnlockLine& line);
  // Shows the greyed look of a line that has reached its top, unless it already shows.
  void GreyOut(lk::Object* xanh, lk::Object* xam);
  // The whole-number price a label shows; false, with one log line per label, when it shows none.
  bool PriceOf(const lk::Ref<lk::UiText>& label, const char* field, int& price);
  void Warn(const std::string& what) const;
  void PlaceAtScreenPoint(lk::Object& text, glm::vec2 screen);
  // Shows the weapons tab (true) or the explosives tab (false) with the tab buttons' looks.
  void ShowTab(bool weapons);

  static UIStartGame* current_;
  bool loading_ = false;
  // The balance the shop's looks were last chosen for; a change of balance refreshes them.
  int shownBalance_ = -1;
  bool shopRefreshed_ = false;
  // Price fields already reported as showing no price (each is reported once).
  std::set<std::string> reportedPrices_;
};

}  // namespace lanekeep
