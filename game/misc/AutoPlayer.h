// A player that plays a level through the input layer only, for `--autoplay`, level tuning and end-to-end
// tests. At the end of every frame it looks at the game (read-only: the wave in play, the clip, the stored
// stock and coins, the level canvas's controls) and pushes pointer events into lk::Input, which the next
// frame's input phase applies exactly as it applies a backend's. It never writes a field, calls a game
// method that changes anything or sets an animator parameter, and it draws no random numbers, so `--seed`
// alone fixes a run and a `--record` of it replays the same game. What it needs to know it asks the owners:
// the weapon controller (a gun's loaded rounds, free bullets, bullet speed, spread, fire interval, its gun
// table), the enemy (hit centre, time to arrive, shield, the shotgun's falloff) and the item stock (damage of
// a gun).
//
// What it does, most urgent first: taps the revive offer's button when the stored coins pay for it (and
// otherwise lets the countdown run); throws an owned item at a cluster of enemies (a drag from the item
// button, released on the cluster); changes to a gun with ammunition when the chosen one is empty (a tap on
// its weapon button); and shoots the most urgent live enemy (the one with the least time to spare between
// the shots it still needs and its arrival at the house), leading a walking one by the bullet's flight
// time — the shotgun with single taps while a shell and a free bullet are there, the Uzi and the M16 by
// holding the pointer on the target and following it. It stops for good once the level has paid out (won
// or lost).
//
// Besides the enemies it plays what a level sets before it: on the tutorial level it shoots the intro
// targets until the first wave comes; it shoots a gift of the wave in play open and taps the unlock icon the
// gift reveals, so a demonstration wave can end; it taps the coins and hearts enemies drop; it shoots the
// item UFO and the coin balloon. Those wait while an enemy is close to the house.
//
// Controls are found by what they call, not by their paths: the weapon buttons are the UiButtons whose
// click bindings call the weapon controller's Gun1, Gun2 or Gun3; the revive button is the UiButton bound to
// the level controller's OkContinue; the item buttons are the objects whose pointer bindings call the weapon
// controller's Clickdown(n) on the press and Clickup(n) on the release.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/misc/PointerSteps.h"
#include "platform/PhaseHook.h"
#include "platform/Ref.h"
#include "platform/input/PointerEvent.h"

namespace lk {
class Engine;
class Input;
class Object;
class Scene;
class UiSystem;
}  // namespace lk

namespace lanekeep {

class GoblinControler;
class Shot;

class AutoPlayer {
 public:
  // Enemies within this distance of one another make a cluster worth an item (world units).
  static constexpr float kClusterRadius = 1.2f;
  // The fewest enemies that make a cluster.
  static constexpr int kClusterSize = 3;
  // Two enemies whose time to spare differs by less than this are equally urgent; the weaker is shot first
  // (s; about 0.3 u of a goblin's walk).
  static constexpr float kSameSlack = 0.4f;
  // The shotgun's sustained rate when it fires whole clips, about 1.1 hits a second: how long the hits an
  // enemy still needs take (s per hit).
  static constexpr float kShotgunSecondsPerHit = 0.9f;
  // The shotgun fires whole clips, which reload fastest, unless an enemy is this close to its lane target
  // in walking time, or already there (s).
  static constexpr float kUrgentSeconds = 6.0f;
  // Frames from the decision to the shot: the press applies in the next frame's input phase, the bullet
  // starts moving a frame later and its blast meets the enemy in the physics step after it lands.
  static constexpr float kLatencyFrames = 3.0f;
  // Bullet speed when no bullet of the gun can be read (world units per second).
  static constexpr float kDefaultBulletSpeed = 17.0f;

  // What the player has done so far.
  struct Counts {
    int shots = 0;     // shotgun taps and automatic-gun holds begun on the shooting area
    int switches = 0;  // weapon-button taps
    int throws = 0;    // item drags
    int revives = 0;   // revive-button taps
    int intros = 0;    // shots at intro targets
    int gifts = 0;     // shots at closed gifts
    int icons = 0;     // taps on unlock icons
    int pickups = 0;   // taps on dropped coins and hearts
    int carriers = 0;  // shots at the item UFO and the coin balloon
  };

  // Joins the end-of-frame phase of `engine`; events go to `input`, controls are hit-tested with `ui`.
  // Keep it no longer than the input and the UI system; it lets go of nothing it did not make.
  AutoPlayer(lk::Engine& engine, lk::Input& input, const lk::UiSystem& ui);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  const Counts& GetCounts() const { return counts_; }
  // The screen point where a press on `control` reaches it: the centre of a shown, interactable control
  // when nothing drawn over it takes the press. The menu player presses its controls the same way.
  static bool PressPoint(const lk::Object& control, const lk::UiSystem& ui, glm::vec2& screen);
  // The level has paid out (won or lost): no more input comes.
  bool Stopped() const { return stopped_; }
  // The enemy chosen at the last decision that chose one (while the shotgun waits for a full clip with no
  // enemy near the house it chooses none); null when that decision found none.
  const lk::Object* Target() const { return target_.Get(); }

 private:
  // The controls found in the loaded scenes.
  struct ItemButton {
    lk::Ref<lk::Object> object;
    int index = 0;  // 1 bomb, 2 fire bottle, 3 freezer
  };
  struct Controls {
    std::vector<lk::Ref<lk::Object>> weapon[3];  // Gun1, Gun2, Gun3
    std::vector<lk::Ref<lk::Object>> revive;
    std::vector<ItemButton> items;
  };
  // What else in the scenes may be worth a shot or a tap, found with the controls, inactive ones too (a
  // gift waits inactive in its wave): whether one is live now is asked of it when it matters.
  struct Scenery {
    std::vector<lk::Ref<lk::Object>> intros;    // IntroLv1
    std::vector<lk::Ref<lk::Object>> gifts;     // FlyGift
    std::vector<lk::Ref<lk::Object>> icons;     // UnlockIcon
    std::vector<lk::Ref<lk::Object>> drops;     // CoinEmnemy
    std::vector<lk::Ref<lk::Object>> ufos;      // FlyUFO
    std::vector<lk::Ref<lk::Object>> balloons;  // FlyflowSin
  };
  // An enemy that can be shot now, with where to aim.
  struct Candidate {
    GoblinControler* enemy = nullptr;
    float slack = 0.0f;      // its time to spare: seconds to the house less seconds to kill it
    float health = 0.0f;     // left after the hits already on their way
    float damage = 0.0f;     // one hit's damage where the shot lands
    glm::vec3 aim{0.0f};     // the led hit centre (world)
    glm::vec2 screen{0.0f};  // where to press for it
  };
  // A shot on its way at an enemy (a shotgun shot, with the damage it is counted on to do) or at something
  // else (an intro target, a gift, a carrier), which is not shot again while it flies.
  struct Pending {
    lk::Ref<lk::Object> enemy;
    float damage = 0.0f;
    double until = 0.0;  // game time by which it has landed (s)
  };

  void EndOfFrame();
  void Decide();
  bool TryRevive();
  bool TryThrow();
  bool TrySwitch();
  // Taps an unlock icon that presents itself (at once while an enemy is close to the house: shooting waits
  // for the tap).
  bool TryIcon();
  // Shoots, when no enemy is close to the house, a closed gift, else a live intro target, else a carrier
  // that will pay.
  bool TryScenery();
  // The carrier (item UFO or balloon) pays when hit by `gun` now.
  static bool WillPay(const lk::Object& carrier, int gun);
  // Where the carrier's contact area will be after `seconds` of its flight.
  glm::vec3 CarrierAfter(const lk::Object& carrier, float seconds) const;
  // Where it will be when a bullet of `gun` fired now arrives there.
  glm::vec3 LedCarrier(const lk::Object& carrier, int gun) const;
  // Taps a dropped coin or heart that has come to rest when no enemy is close to the house: it flies to
  // the counter at once (untapped it waits 5 s, and a coin still waiting when the level pays out is lost).
  bool TryPickup();
  // Fires the chosen gun once at `world` for `thing` and counts the shot in `count` (or first lets go of
  // a held automatic gun); false when the gun cannot fire there now.
  bool ShootThing(lk::Object& thing, glm::vec3 world, int& count);
  // Counts a shot fired now with `gun` at `aim` as on its way to `at`, doing `damage`, until it has landed.
  void CountOnShot(const lk::Ref<lk::Object>& at, float damage, int gun, glm::vec3 aim);
  void Shoot();
  void ShootShotgun();
  void ShootAutomatic(int gun);
  void Release();

  // Looks for the controls and the scenery (after a scene change, and now and then for objects made in
  // play).
  void FindControls();
  // The screen point where a press reaches `control`, when it is live and uncovered.
  bool ControlPoint(const lk::Ref<lk::Object>& control, glm::vec2& screen) const;
  // The first of `controls` that can be pressed.
  bool ControlPoint(const std::vector<lk::Ref<lk::Object>>& controls, glm::vec2& screen) const;
  // A screen point where a press on the shooting area lands at `world` (nudged up a little off any UI);
  // false when the area cannot be pressed there.
  bool FieldPoint(glm::vec3 world, glm::vec2& screen) const;
  // The live enemies of the wave in play and the boss, in scene order.
  std::vector<GoblinControler*> LiveEnemies() const;
  // Where the enemy's hit centre will be after `seconds` of walking.
  glm::vec3 Led(const GoblinControler& enemy, float seconds) const;
  // Its hit centre when the bullet of `gun` arrives there, fired from the gun's muzzle now.
  glm::vec3 LedForGun(const GoblinControler& enemy, int gun) const;
  // Where a bullet of `gun` fired from the muzzle now meets a target that stands at `after(t)` t seconds
  // from now (the tap's latency and the bullet's flight).
  glm::vec3 LeadFromMuzzle(int gun, const std::function<glm::vec3(float)>& after) const;
  // Seconds that `gun` needs to take `health` off an enemy, `damagePerHit` at a time.
  float SecondsToKill(float health, float damagePerHit, int gun) const;
  // One hit's damage of `gun` on an enemy whose hit centre is at `aim`, for a press at `screen`: the
  // shotgun's falls off with the distance from where its blast lands.
  float DamagePerHit(int gun, glm::vec3 aim, glm::vec2 screen) const;
  // The enemy to shoot with `gun`, whose bullets land `offset` from the pointer; false when none can be
  // shot now.
  bool Choose(int gun, glm::vec3 offset, Candidate& chosen);
  float PendingDamage(const lk::Object& enemy) const;
  bool Aimed(const lk::Object& thing) const;
  void ForgetLanded();
  // A live enemy is less than kUrgentSeconds of walking from the house (or already there); worked out once
  // per decision.
  bool EnemyPressing();
  // The loaded scenes are no longer the ones the controls were found in.
  bool ScenesChanged() const;
  // The screen point where a press reaches the contact area on `object` (its centre, front-most there and
  // under no UI).
  bool TapPoint(const lk::Object& object, glm::vec2& screen) const;
  // The object is there and active in the hierarchy.
  static bool Live(const lk::Object* object);
  // The world centre of the contact area on `object`; its position without one.
  static glm::vec3 AreaCentre(const lk::Object& object);

  void Tap(glm::vec2 screen);
  // Taps `screen` (something to collect, the revive button) and counts it in `count`; a held automatic gun
  // is let go first and the tap waits for the next decision. Always an action taken.
  bool TapThing(glm::vec2 screen, int& count);
  void Drag(glm::vec2 from, glm::vec2 to);
  void Push(lk::PointerAction action, glm::vec2 screen, std::uint64_t afterFrames);

  int Stock(const char* key) const;
  Shot* Weapons() const;

  lk::Engine& engine_;
  const lk::UiSystem& ui_;
  Controls controls_;
  Scenery scenery_;
  std::uint64_t controlsFoundAt_ = 0;
  bool controlsFound_ = false;
  // The scenes the controls were found in, and how many roots each had.
  std::vector<std::pair<const lk::Scene*, std::size_t>> scenesSeen_;
  bool pressing_ = false;
  std::uint64_t pressingAt_ = ~std::uint64_t{0};

  std::uint64_t frame_ = 0;
  PointerSteps steps_;
  // The pointer is held down on the shooting area (an automatic gun firing), at this screen point.
  bool holding_ = false;
  glm::vec2 holdAt_{0.0f};
  // The shotgun is emptying its clip: it goes on until the clip is empty.
  bool bursting_ = false;
  std::vector<Pending> pending_;
  // No second throw before this game time (s): the last one is still in the air.
  double nextThrow_ = 0.0;
  lk::Ref<lk::Object> target_;
  bool stopped_ = false;
  Counts counts_;
  // Declared last, so that the hook ends before anything it uses goes.
  lk::PhaseHook endOfFrameHook_;
};

}  // namespace lanekeep
