// The behaviour of every enemy (goblins, gun and shield enemies, the witch, the boss): its type number read
// from its name, the walk to its target and the start of its attack, and its gear — the shield that shield
// enemies raise, the gun with which gun enemies walk between stand points and fire shells at the house, and
// the hat that flies off once the enemy is hurt.
//
// The enemy's children, reached by index: 0 the body (main animator), 1 the health bar (its own animator, and
// the coin label at its child 1), 3 the hit centre, 6 the muzzle point.
//
// Hits arrive as trigger contacts with the player's blasts and are told apart by the blast's tag: the
// shotgun and the bomb hurt by distance, the Uzi and M16 in full, the fire bottle sets the enemy burning and
// the freezer freezes it. Each way of dying has its own rewards and reports; once dead, the enemy ignores
// everything until it is removed half a second later.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Animator;
class Object;
class UiImage;
class UiText;
}  // namespace lk

namespace lanekeep {

class GoblinControler : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<GoblinControler>& type);

  // Type numbers with rules of their own.
  static constexpr int kBossType = 11;
  static constexpr int kFirstGunType = 12;       // 12 and 13 fire at every SetSung after the first
  static constexpr int kFirstEliteGunType = 14;  // 14 to 18 fire at every fourth SetSung
  static constexpr int kLastEliteGunType = 18;
  // Stand points a row must hold: SetSung draws one of the first five.
  static constexpr int kStandPointsPerRow = 5;
  // The enemy's parts, reached by child index: the body (its animator), the bar (its animator; the coin
  // label is the bar's child 1), the hit centre, and the muzzle gun enemies fire from.
  static constexpr std::size_t kBodyChild = 0;
  static constexpr std::size_t kBarChild = 1;
  static constexpr std::size_t kCoinLabelChild = 1;
  static constexpr std::size_t kHitCentreChild = 3;
  static constexpr std::size_t kMuzzleChild = 6;
  // The row holder (the parent of the spawner's BanSungObj): its child kRowsChild holds the stand-point
  // rows, its child kShellPoolChild the shared shell pool. Of the rows, children kFirstGunRow on are lanes 1
  // to 5 of types 12 and 13, child kShellTargetsRow holds the shell targets, and children kFirstEliteRow on
  // are lanes 1 to 5 of types 14 to 18.
  static constexpr std::size_t kRowsChild = 1;
  static constexpr std::size_t kShellPoolChild = 3;
  static constexpr std::size_t kFirstGunRow = 0;
  static constexpr std::size_t kShellTargetsRow = 5;
  static constexpr std::size_t kFirstEliteRow = 6;
  static constexpr std::size_t kLanesPerRowGroup = 5;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  // A blast touched the enemy: the hit of its tag.
  void OnContactEnter(lk::Object& other) override;

  // Shotgun falloff: full damage nearer than this, 60 % nearer than kShotgunFar, none beyond (world units).
  static constexpr float kShotgunNear = 0.5f;
  static constexpr float kShotgunFar = 1.0f;
  // Bomb falloff: full damage nearer than this, 60 % beyond (world units).
  static constexpr float kBoomNear = 0.4f;
  static constexpr float kFarShare = 0.6f;
  // Health lost at each burn tick.
  static constexpr float kBurnDamage = 3.0f;
  // Types 1 to this drop a pickup when shot dead.
  static constexpr int kLastPickupType = 13;

  // Stores the target and the lane and starts the walk. Called by the spawner before it activates the enemy.
  void SetTarget(glm::vec3 poend, int hangsung);
  // Moves the enemy to `postart` at once.
  void SetStart(glm::vec3 postart);
  // Sets Str, the type number as text, from the object's name.
  void GetIndexEmnemy();
  // Str as a number; 0 when the name carries no type number.
  int TypeNumber() const;
  // The type number as text in an enemy's name: the name up to its first space, from its seventh character
  // on when that leaves one or two characters ("Goblin12 (3)" -> "12"), otherwise all of it.
  static std::string TypeTextOf(const std::string& name);
  // The type number an enemy of this name reads; 0 when the name carries none. For the content checker,
  // which reads names before any enemy wakes.
  static int TypeNumberOf(const std::string& name);

  // Shield enemies: raise the shield (standing still) and lower it 3 s later.
  void SetKhien();
  void SetDisKhien();
  // Gun enemies: pick the next stand point, and fire when the cadence of the type says so.
  void SetSung();
  // Fires the shared pool's first shell at a random shell target, unless a shell is in flight.
  void SetBulletSung();
  // Animation event of the firing clip: walk on.
  void SetSungMove();
  // The hat flies off once the enemy is hurt (called after every shotgun contact).
  void SetMu();
  // speed = speedSave, which nothing assigns: the enemy stops where it stands, still counted as walking.
  void SetSpeedStart();
  // A stopped enemy walks again; a walking one is left as it is.
  void bossContinue();

  // The common end of every death: dead, body hidden, the object deactivated 0.5 s later.
  void DieEmnemy();
  void SetDisObj();
  // The silent death of a revive: no coins, no completion report, no effect.
  void DeathEmnemy();
  // Ends the burning and the freeze (delayed calls).
  void SetIsFireStop();
  void SetIsTulanhStop();
  // Shows the death effect of this enemy's type at its hit centre.
  void SetExEmnemy();
  // The witch vanishes by herself: completion reported, no reward. Ignored once she is dead.
  void PhuThuy();

  // --- Questions the autoplayer and the checker ask ---
  // Where blasts are measured from: the hit centre child, or the enemy itself without one (world).
  glm::vec3 HitCentre() const;
  // Seconds until the enemy reaches its target: 0 when it is there, very long when it cannot walk.
  float SecondsToArrive() const;
  // A shield bearer with its shield raised: shotgun hits are blocked.
  bool ShieldUp() const;
  // Damage a shotgun blast `distance` from the hit centre does, for a full hit of `dame` (the falloff).
  static float ShotgunDamageAt(float dame, float distance);

  // Stand-point rows of lanes 1 to 5, the shell pool and the holder of the shell targets.
  lk::Ref<lk::Object> TrsN1;
  lk::Ref<lk::Object> TrsN2;
  lk::Ref<lk::Object> TrsN3;
  lk::Ref<lk::Object> TrsN4;
  lk::Ref<lk::Object> TrsN5;
  std::vector<lk::Ref<lk::Object>> TrsN1Sum;
  std::vector<lk::Ref<lk::Object>> TrsN2Sum;
  std::vector<lk::Ref<lk::Object>> TrsN3Sum;
  std::vector<lk::Ref<lk::Object>> TrsN4Sum;
  std::vector<lk::Ref<lk::Object>> TrsN5Sum;
  lk::Ref<lk::Object> TrsBullet;
  std::vector<lk::Ref<lk::Object>> TrsBulletSum;
  lk::Ref<lk::Object> TrsBulletTarget;
  std::vector<lk::Ref<lk::Object>> TrsBulletTargetSum;
  glm::vec3 target{0.0f, 0.0f, 0.0f};  // where the enemy walks (world)
  bool startmove = false;              // the enemy walks
  float speed = 0.0f;                  // walking speed (world units per second)
  float speedSave = 0.0f;              // a saved speed that nothing assigns
  lk::Ref<lk::Animator> anim;          // the body's controller
  lk::Ref<lk::Animator> animBar;       // the health bar's controller
  lk::Ref<lk::UiImage> HouseHeath;     // the enemy health bar (fill 1 = unhurt)
  lk::Ref<lk::Object> ManagerOnj;      // the row holder
  lk::Ref<lk::UiText> flyTextEmnemy;   // the coin label in the bar
  int indexhangsung = 0;               // the lane number given by SetTarget
  int index14to18 = 0;                 // fire counter of types 14 to 18, cycling 0 to 3
  bool isgun = false;                  // the first SetSung has run (it never fires)
  bool isfire = false;                 // burning
  bool istulanh = false;               // frozen
  float timecount = 0.0f;              // burn timer (s)
  float timedelay = 0.4f;              // seconds between burn ticks
  float damestart = 0.0f;              // health at start
  float dameGoblin = 100.0f;           // current health
  float dist = 0.0f;                   // distance of the last hit (world units)
  float dameindex = 0.0f;              // damage, burn or freeze value of the last hit
  lk::Ref<lk::Object> MuObj;           // the hat, may be empty
  bool ismu = false;                   // the hat has flown off
  int CoinIndex = 0;                   // coins a kill adds to the level's coin target
  lk::Ref<lk::Object> FireSprite;      // flames shown while burning
  lk::Ref<lk::Object> SnowPartical;    // snow shown while frozen
  lk::Ref<lk::Object> Water;           // an effect hidden while frozen
  bool isdie = false;                  // dead: later contacts are ignored
  std::string Str;                     // the type number as text

 private:
  void TakeParts();
  void TakeRows();
  void FillGunLists();
  void Walk();
  void Arrive();
  // The stand points of lane `lane` (1 to 5); null for any other lane.
  const std::vector<lk::Ref<lk::Object>>* Row(int lane) const;
  void BodyTrigger(const char* name);
  bool AtTarget() const;
  bool IsGunType() const;
  bool IsEliteGunType() const;

  void HitShotgun(const lk::Object& blast);
  void HitGun(float damage);
  void HitBoom(const lk::Object& blast);
  void HitFire();
  void HitTulanh();
  void BurnTick();
  // Takes `damage` off the health and damage / barScale off the bar.
  void Hurt(float damage, float barScale);
  void BarTrigger(const char* name);
  // The ways of dying with a reward, each with its own order of steps.
  void ShotgunDeath();
  void GunDeath();
  void BoomDeath();
  void BurnDeath();
  // The steps the rewarded deaths share.
  void AddCoins();
  void DropPickup();
  void SetBossFlag();
  void ReportComplete();

  // A row with too few stand points has been reported (once per enemy).
  bool reportedShortRow_ = false;
};

}  // namespace lanekeep
