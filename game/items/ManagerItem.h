// The in-level stock of consumables and gun ammunition: damage values, item buttons and counters, the drop
// roll and the stock animations of the UFO levels. The stock itself lives in the stored settings and
// outlives the level; this object shows it, sets the damage of every weapon from its upgrade level at
// level start, and runs the count-down (the UFO takes the stock) and the count-up (the win gives it back).
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
class UiText;
}  // namespace lk

namespace lanekeep {

class ManagerItem : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ManagerItem>& type);

  // The item stock of the scene; null when the scene has none.
  static ManagerItem* Instance;

  // Damage of one hit at level start, before the upgrade levels are applied.
  static constexpr float kStartDameShotgun = 70.0f;
  static constexpr float kStartDameUzi = 40.0f;
  static constexpr float kStartDameM16 = 40.0f;
  static constexpr float kStartDameBoom = 80.0f;
  static constexpr float kStartDameFire = 10.0f;
  static constexpr float kStartDameTulanh = 10.0f;
  // Drop roll thresholds: a roll of at most kCoinRoll drops a coin, of at most kHeartRoll a heart while the
  // house bar is below kHeartBelowFill.
  static constexpr int kCoinRoll = 7;
  static constexpr int kHeartRoll = 12;
  static constexpr float kHeartBelowFill = 0.4f;
  // Ticks of one UFO count-down.
  static constexpr int kDownTicks = 5;

  // Damage of one hit of `upgradeKey`'s weapon at upgrade level `level`. Levels above the table give its
  // last column, negative levels its first. An unknown key gives -1.
  static float DameForUpgrade(const std::string& upgradeKey, int level);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Set the kind's count label to its stored stock. Whoever changes a stock during a level calls the
  // matching one afterwards.
  void SetItemBoom();
  void SetItemFire();
  void SetItemTulanh();
  void SetItemGun2();
  void SetItemGun3();
  // The counter of an automatic gun by its number (2 Uzi, 3 M16); nothing for any other number.
  void SetItemGun(int gun);
  // Damage of one full hit of gun 1, 2 or 3 (the shotgun, the Uzi, the M16) as set at start; 0 for any
  // other number.
  float DameOfGun(int gun) const;

  // The drop roll of a dying enemy at `position`: maybe a coin, maybe a heart while the house is low.
  void CoinFlyEmnemy(glm::vec3 position);

  // The UFO arrived: record the stock and start emptying it tick by tick.
  void SetCountDownUFO();
  // On a UFO level, the stock taken away at the start is given back when the win is scheduled.
  void SetCountUpUFO();

  // Tutorial hand: shown after the first bomb pickup ("bantay" 1), hidden after the first throw (2).
  void BantayIntro();
  void BantayIntroDis();

  // Item and weapon buttons and their count labels.
  lk::Ref<lk::Object> imageBoom;
  lk::Ref<lk::UiText> countBoom;
  lk::Ref<lk::Object> imageFire;
  lk::Ref<lk::UiText> countFire;
  lk::Ref<lk::Object> imageTulanh;
  lk::Ref<lk::UiText> countTulanh;
  lk::Ref<lk::Object> imageGun1;
  lk::Ref<lk::Object> imageGun2;
  lk::Ref<lk::UiText> countGun2;
  lk::Ref<lk::Object> imageGun3;
  lk::Ref<lk::UiText> countGun3;

  // Damage of one hit of each weapon or item, read by the enemies; replaced at start.
  float dameShotgun = 50.0f;
  float dameUzi = 30.0f;
  float dameM16 = 30.0f;
  float dameBoom = 80.0f;
  float dameFire = 10.0f;
  float dameTulanh = 10.0f;

  // The tutorial hand pointing at the bomb button.
  lk::Ref<lk::Object> Bantay;
  // Pools of dropped coins and dropped hearts.
  std::vector<lk::Ref<lk::Object>> coinFly;
  std::vector<lk::Ref<lk::Object>> heathFly;
  // The last drop roll.
  int indexCoinFlyEmnemy = 0;

  // Seconds accumulated toward the next tick of a stock animation (s).
  float timecountUFO = 0.0f;
  // Tick length of the stock animations (s).
  float delaytimerUFO = 0.04f;
  // The stock recorded when the UFO took it; at the win, the total to give back.
  int ufoboom = 0;
  int ufofire = 0;
  int ufotulanh = 0;
  int ufogun2 = 0;
  int ufogun3 = 0;
  // The count-down is running.
  bool isufocount = false;
  // The count-up is running.
  bool isufoUP = false;
  // The value each count label shows during the count-up.
  int ufoboomcr = 0;
  int ufofirecr = 0;
  int ufotulanhcr = 0;
  int ufogun2cr = 0;
  int ufogun3cr = 0;
  // Count-down ticks left.
  int DownEndTime = kDownTicks;

 private:
  void CopyPurchasesToAvailability();
  void ApplyUpgradeDamage();
  void ShowOwnedButtons();
  void RefreshLabels();
  void StepCountUp(float dt);
  void StepCountDown(float dt);
  void FinishCountDown();
  int Stock(const std::string& key) const;
  void SetLabel(const lk::Ref<lk::UiText>& label, int value);
  void StockCameBack(int gun, int stock);
};

}  // namespace lanekeep
