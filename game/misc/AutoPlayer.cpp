#include "game/misc/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "game/arsenal/Bullet.h"
#include "game/arsenal/Shot.h"
#include "game/arsenal/ThrowSimulation.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerScore.h"
#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/MethodBinding.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerBindings.h"
#include "platform/ui/UiSystem.h"

namespace lanekeep {

namespace {

// Frames from the decision to the shot: the press applies in the next frame's input phase, the bullet
// starts moving a frame later and its blast meets the enemy in the physics step after it lands.
constexpr float kLatencyFrames = 3.0f;
// Bullet speed when no bullet of the gun can be read (world units per second).
constexpr float kDefaultBulletSpeed = 17.0f;
// A shot counted on to land is forgotten this long after its expected arrival (s).
constexpr double kPendingMargin = 0.25;
// Further shots at an enemy after its last throw, before another throw (s).
constexpr double kThrowGap = 0.5;
// The press on a field point may go up to this far above the aim, in steps, to find a point no UI covers;
// less than the shotgun's full-damage radius (world units).
constexpr float kNudgeStep = 0.1f;
constexpr int kNudges = 4;
// Controls are looked for again this often, for scenes that change or make controls late (frames).
constexpr std::uint64_t kRefindFrames = 60;
// A held pointer follows its target when the target moved at least this far on screen (pixels).
constexpr float kFollowPixels = 0.5f;

bool LiveObject(const lk::Object* object) {
  return object && !object->IsRemoved() && object->ActiveInHierarchy();
}

// Does `binding` (on `owner`) call `method` on a component of type `type`?
template <class T>
bool Calls(const lk::MethodBinding& binding, const lk::Object& owner, std::string_view method,
           std::string_view type) {
  if (binding.method != method) return false;
  if (!binding.component.empty() && binding.component != type) return false;
  // A binding without a target calls its own object.
  const lk::Object* callee = binding.target.Get();
  if (!callee) callee = &owner;
  return callee->GetComponent<T>() != nullptr;
}

// The whole-number argument of a binding; 0 when it has none.
int IntArg(const lk::MethodBinding& binding) {
  if (const int* i = std::get_if<int>(&binding.arg)) return *i;
  if (const float* f = std::get_if<float>(&binding.arg)) return static_cast<int>(std::lround(*f));
  return 0;
}

// How long a thrown item flies from the thrower to `where`, as the thrower works it out (s); 0 for a throw
// that never comes down.
float FlightSeconds(const ThrowSimulation& thrower, glm::vec3 where) {
  const lk::Object* origin = thrower.myTransform.Get();
  const glm::vec3 from = (origin ? origin : &thrower.GetObject())->GetTransform().Position();
  const float seconds = thrower.LaunchTo(from, where).flightDuration;
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

AutoPlayer::AutoPlayer(lk::Engine& engine, lk::Input& input, const lk::UiSystem& ui)
    : engine_(engine), input_(input), ui_(ui), hookToken_(std::make_shared<AutoPlayer*>(this)) {
  engine_.AddHook(lk::Phase::EndOfFrame, [token = std::weak_ptr<AutoPlayer*>(hookToken_)] {
    if (auto player = token.lock()) (*player)->EndOfFrame();
  });
}

AutoPlayer::~AutoPlayer() {
  hookToken_.reset();
}

void AutoPlayer::EndOfFrame() {
  frame_ = engine_.GetTime().frameCount;
  bool pushed = false;
  while (!steps_.empty() && steps_.front().frame <= frame_) {
    input_.Push(steps_.front().event);
    steps_.pop_front();
    pushed = true;
  }
  // One action at a time: a tap or a drag runs to its end, and the game takes its last event (in the next
  // input phase), before the next decision looks at the game.
  if (stopped_ || pushed || !steps_.empty()) return;
  if (!controlsFound_ || frame_ >= controlsFoundAt_ + kRefindFrames) FindControls();
  Decide();
}

void AutoPlayer::Decide() {
  const ManagerScore* score = ManagerScore::Instance;
  if (score && score->isload) {
    // The level has paid out: won or lost, nothing is left to play.
    Release();
    stopped_ = true;
    return;
  }
  if (TryRevive()) return;
  const Shot* shot = Weapons();
  // During the revive offer without the coins to pay for it, during a pause, and while firing is suspended
  // there is nothing to do but wait.
  const bool offer = score && score->CountContinue > 0.0f;
  if (offer || (score && score->ispause) || !shot || shot->isstoptouche) {
    Release();
    return;
  }
  if (TryThrow()) return;
  if (TrySwitch()) return;
  Shoot();
}

// --- Controls ---

void AutoPlayer::FindControls() {
  controls_ = Controls{};
  controlsFound_ = true;
  controlsFoundAt_ = frame_;
  std::vector<lk::Object*> stack;
  for (const auto& scene : engine_.Scenes()) {
    // Depth-first in scene order, so that the first control found is the first in scene order.
    for (auto root = scene->Roots().rbegin(); root != scene->Roots().rend(); ++root)
      stack.push_back(root->get());
    while (!stack.empty()) {
      lk::Object* o = stack.back();
      stack.pop_back();
      for (std::size_t i = o->ChildCount(); i-- > 0;)
        stack.push_back(o->Child(i));
      if (const auto* button = o->GetComponent<lk::UiButton>()) {
        for (const lk::MethodBinding& b : button->onClick) {
          static constexpr const char* kGuns[] = {"Gun1", "Gun2", "Gun3"};
          for (int g = 0; g < 3; ++g) {
            if (Calls<Shot>(b, *o, kGuns[g], "Shot")) controls_.weapon[g].push_back(lk::MakeRef(o));
          }
          if (Calls<ManagerScore>(b, *o, "OkContinue", "ManagerScore"))
            controls_.revive.push_back(lk::MakeRef(o));
        }
      }
      if (const auto* bindings = o->GetComponent<lk::UiPointerBindings>()) {
        // An item button arms on the press and throws on the release: both halves must be bound.
        for (const lk::MethodBinding& down : bindings->onPointerDown) {
          if (!Calls<Shot>(down, *o, "Clickdown", "Shot")) continue;
          const int index = IntArg(down);
          const bool released = std::any_of(
              bindings->onPointerUp.begin(), bindings->onPointerUp.end(), [&](const lk::MethodBinding& up) {
                return Calls<Shot>(up, *o, "Clickup", "Shot") && IntArg(up) == index;
              });
          if (released && Shot::ItemStockKey(index)) controls_.items.push_back({lk::MakeRef(o), index});
        }
      }
    }
  }
  // Bomb first, then the fire bottle, then the freezer: the bomb hurts most at once.
  std::stable_sort(controls_.items.begin(), controls_.items.end(),
                   [](const ItemButton& a, const ItemButton& b) { return a.index < b.index; });
}

bool AutoPlayer::ControlPoint(const lk::Ref<lk::Object>& control, glm::vec2& screen) const {
  const lk::Object* object = control.Get();
  if (!LiveObject(object)) return false;
  if (const auto* button = object->GetComponent<lk::UiButton>(); button && !button->interactable)
    return false;
  lk::UiLayout layout;
  const lk::UiFrame& frame = layout.Of(*object);
  if (!frame.canvas) return false;
  const glm::vec2 centre = frame.rect.Center();
  if (!frame.Hit(centre)) return false;
  screen = frame.canvas->CanvasToScreen(centre);
  // Something drawn over it (a panel, another canvas) would take the press instead.
  return lk::UiSystem::PressReceiver(ui_.TargetAt(screen)) == object;
}

bool AutoPlayer::ControlPoint(const std::vector<lk::Ref<lk::Object>>& controls, glm::vec2& screen) const {
  return std::any_of(controls.begin(), controls.end(),
                     [&](const lk::Ref<lk::Object>& c) { return ControlPoint(c, screen); });
}

bool AutoPlayer::FieldPoint(glm::vec3 world, glm::vec2& screen) const {
  const Shot* shot = Weapons();
  const lk::Camera* camera = lk::Camera::Main(engine_);
  const auto* physics = engine_.GetService<lk::PhysicsWorld>();
  const auto* area = shot ? shot->GetObject().GetComponent<lk::ContactArea>() : nullptr;
  if (!camera || !physics || !area) return false;
  const glm::vec2 size = lk::Screen::SizeOf(engine_);
  for (int nudge = 0; nudge <= kNudges; ++nudge) {
    const glm::vec2 s = camera->WorldToScreen(world + glm::vec3(0.0f, kNudgeStep * nudge, 0.0f));
    if (s.x < 0.0f || s.y < 0.0f || s.x >= size.x || s.y >= size.y) continue;
    if (ui_.IsOverUi(s)) continue;
    // The press must reach the shooting area: the front-most contact area there.
    const glm::vec3 at = camera->ScreenToWorld(s);
    const std::vector<lk::ContactArea*> areas = physics->AreasAtPoint({at.x, at.y});
    if (areas.empty() || areas.front() != area) continue;
    screen = s;
    return true;
  }
  return false;
}

// --- Observing the enemies ---

std::vector<GoblinControler*> AutoPlayer::LiveEnemies() const {
  std::vector<GoblinControler*> live;
  const ManagerEmnemy* spawner = ManagerEmnemy::Instance;
  if (!spawner) return live;
  const auto consider = [&live](lk::Object* object) {
    if (!LiveObject(object)) return;
    auto* enemy = object->GetComponent<GoblinControler>();
    if (!enemy || enemy->isdie || !enemy->IsLive()) return;
    if (std::find(live.begin(), live.end(), enemy) == live.end()) live.push_back(enemy);
  };
  for (const auto& member : spawner->SumEmnemyAttack)
    consider(member.Get());
  consider(spawner->boss.Get());
  return live;
}

glm::vec3 AutoPlayer::Led(const GoblinControler& enemy, float seconds) const {
  const glm::vec3 centre = enemy.HitCentre();
  if (!enemy.startmove || enemy.istulanh || enemy.speed <= 0.0f) return centre;
  const glm::vec3 now = enemy.GetTransform().Position();
  const glm::vec3 then = lk::MoveTowards(now, enemy.target, enemy.speed * seconds);
  return centre + (then - now);
}

glm::vec3 AutoPlayer::LedForGun(const GoblinControler& enemy, int gun) const {
  const Shot* shot = Weapons();
  if (!shot) return enemy.HitCentre();
  const glm::vec3 from = shot->MuzzlePosition();
  const float speed = shot->BulletSpeed(gun, kDefaultBulletSpeed);
  const float dt = engine_.GetTime().deltaTime > 0.0f ? engine_.GetTime().deltaTime : 1.0f / 60.0f;
  const float latency = kLatencyFrames * dt;
  glm::vec3 aim = Led(enemy, latency);
  // The flight time depends on where the enemy will be; two rounds settle it well within a hit radius.
  for (int round = 0; round < 2; ++round) {
    const float flight = glm::distance(from, glm::vec3(aim.x, aim.y, 0.0f)) / speed;
    aim = Led(enemy, latency + flight);
  }
  return aim;
}

float AutoPlayer::SecondsToKill(float health, float damagePerHit, int gun) const {
  const Shot* shot = Weapons();
  if (!ManagerItem::Instance || !shot) return 0.0f;
  if (damagePerHit <= 0.0f) return 1e9f;
  const float secondsPerHit =
      gun == Shot::kShotGun ? kShotgunSecondsPerHit : std::max(shot->FireInterval(gun), 0.0f);
  return std::ceil(health / damagePerHit) * secondsPerHit;
}

float AutoPlayer::DamagePerHit(int gun, glm::vec3 aim, glm::vec2 screen) const {
  const ManagerItem* items = ManagerItem::Instance;
  if (!items) return 0.0f;
  const float dame = items->DameOfGun(gun);
  if (gun != Shot::kShotGun) return dame;
  // The shotgun's blast lands where the press meets the field, which may be nudged off the aim; the enemy
  // takes less the farther its hit centre is from the blast.
  const lk::Camera* camera = lk::Camera::Main(engine_);
  if (!camera) return dame;
  const glm::vec3 landing = camera->ScreenToWorld(screen);
  return GoblinControler::ShotgunDamageAt(dame, glm::distance(glm::vec2(landing), glm::vec2(aim)));
}

float AutoPlayer::PendingDamage(const lk::Object& enemy) const {
  float sum = 0.0f;
  for (const Pending& p : pending_) {
    if (p.enemy.Get() == &enemy) sum += p.damage;
  }
  return sum;
}

bool AutoPlayer::Choose(int gun, glm::vec3 offset, Candidate& chosen) {
  bool found = false;
  for (GoblinControler* enemy : LiveEnemies()) {
    const lk::Object& object = enemy->GetObject();
    // A raised shield blocks the shotgun; wait for it to come down.
    if (gun == Shot::kShotGun && enemy->ShieldUp()) continue;
    const float health = enemy->dameGoblin - (gun == 1 ? PendingDamage(object) : 0.0f);
    // The shots on their way will kill it already.
    if (health < 1.0f) continue;
    const glm::vec3 aim = LedForGun(*enemy, gun);
    glm::vec2 screen;
    if (!FieldPoint(aim - offset, screen)) continue;
    // The most urgent enemy has the least time to spare: the seconds until it reaches the house (a gun
    // enemy: its stand point, from where it shells the house) less the seconds the hits it still needs
    // take. Among goblins of one kind this is the one nearest the house. A tough one (the boss) comes
    // first once its walk leaves it less time to spare than the others have; each hit on it gives it one
    // hit's time more, so it shares the shots with the wave in play instead of taking them all. Equally
    // urgent ones: the weaker first, it is gone sooner.
    const float damage = DamagePerHit(gun, aim, screen);
    const float slack = enemy->SecondsToArrive() - SecondsToKill(health, damage, gun);
    const bool urgent = !found || slack < chosen.slack - kSameSlack ||
                        (std::abs(slack - chosen.slack) <= kSameSlack && health < chosen.health);
    if (!urgent) continue;
    chosen = {enemy, slack, health, damage, aim, screen};
    found = true;
  }
  return found;
}

// --- Actions ---

bool AutoPlayer::TryRevive() {
  const ManagerScore* score = ManagerScore::Instance;
  if (!score || score->CountContinue <= 0.0f) return false;
  if (Stock(keys::kCoinSum) < ManagerScore::kReviveCost) return false;
  glm::vec2 screen;
  if (!ControlPoint(controls_.revive, screen)) return false;
  if (holding_) {
    Release();
    return true;
  }
  Tap(screen);
  ++counts_.revives;
  return true;
}

bool AutoPlayer::TryThrow() {
  const ThrowSimulation* thrower = ThrowSimulation::Instance;
  if (!thrower || engine_.GetTime().time < nextThrow_) return false;
  glm::vec2 from;
  const ItemButton* item = nullptr;
  for (const ItemButton& button : controls_.items) {
    if (Stock(Shot::ItemStockKey(button.index)) > 0 && ControlPoint(button.object, from)) {
      item = &button;
      break;
    }
  }
  if (!item) return false;
  const std::vector<GoblinControler*> enemies = LiveEnemies();
  if (static_cast<int>(enemies.size()) < kClusterSize) return false;
  // The densest cluster, where it will be when the item lands; on a tie the one nearest the house.
  int bestCount = 0;
  glm::vec3 best{0.0f};
  for (const GoblinControler* seed : enemies) {
    const float flight =
        FlightSeconds(*thrower, seed->HitCentre()) + kLatencyFrames * engine_.GetTime().deltaTime;
    const glm::vec3 around = Led(*seed, flight);
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const GoblinControler* other : enemies) {
      const glm::vec3 at = Led(*other, flight);
      if (glm::distance(glm::vec2(at), glm::vec2(around)) <= kClusterRadius) {
        sum += at;
        ++n;
      }
    }
    const glm::vec3 centre = sum / static_cast<float>(std::max(n, 1));
    int inside = 0;
    for (const GoblinControler* other : enemies) {
      if (glm::distance(glm::vec2(Led(*other, flight)), glm::vec2(centre)) <= kClusterRadius) ++inside;
    }
    if (inside > bestCount || (inside == bestCount && inside > 0 && centre.x < best.x)) {
      bestCount = inside;
      best = centre;
    }
  }
  if (bestCount < kClusterSize) return false;
  const lk::Camera* camera = lk::Camera::Main(engine_);
  if (!camera) return false;
  const glm::vec2 to = camera->WorldToScreen(glm::vec3(best.x, best.y, 0.0f));
  const glm::vec2 size = lk::Screen::SizeOf(engine_);
  if (to.x < 0.0f || to.y < 0.0f || to.x >= size.x || to.y >= size.y) return false;
  if (holding_) {
    Release();
    return true;
  }
  Drag(from, to);
  ++counts_.throws;
  nextThrow_ = engine_.GetTime().time + FlightSeconds(*thrower, glm::vec3(best.x, best.y, 0.0f)) + kThrowGap;
  return true;
}

bool AutoPlayer::TrySwitch() {
  const Shot* shot = Weapons();
  const int gun = shot->indexgun;
  const Shot::GunFields* row = Shot::GunOf(gun);
  const bool empty = !row || (!shot->RoundLoaded(gun) && (!row->stockKey || Stock(row->stockKey) < 1));
  if (!empty) return false;
  glm::vec2 screen;
  int to = 0;
  // The M16 hits hardest per bullet, then the Uzi; the shotgun's clip always refills.
  for (int candidate : {3, 2}) {
    if (candidate != gun && Stock(Shot::GunOf(candidate)->stockKey) > 0 &&
        ControlPoint(controls_.weapon[candidate - 1], screen)) {
      to = candidate;
      break;
    }
  }
  if (to == 0 && gun != 1 && ControlPoint(controls_.weapon[0], screen)) to = 1;
  if (to == 0) return false;
  if (holding_) {
    Release();
    return true;
  }
  Tap(screen);
  bursting_ = false;
  ++counts_.switches;
  return true;
}

void AutoPlayer::Shoot() {
  const int gun = Weapons()->indexgun;
  if (gun == 1) {
    ShootShotgun();
  } else if (gun == 2 || gun == 3) {
    ShootAutomatic(gun);
  } else {
    Release();
  }
}

void AutoPlayer::ShootShotgun() {
  Release();
  const Shot& shot = *Weapons();
  const double now = engine_.GetTime().time;
  std::erase_if(pending_, [now](const Pending& p) {
    const lk::Object* enemy = p.enemy.Get();
    const auto* goblin = enemy ? enemy->GetComponent<GoblinControler>() : nullptr;
    return now > p.until || !goblin || goblin->isdie;
  });
  if (!shot.RoundLoaded(Shot::kShotGun)) {
    bursting_ = false;
    return;
  }
  // The press applies in the next frame: the gun must be ready by then, and a bullet free to fly (a press
  // with every bullet in the air spends a shell for nothing).
  if (now + engine_.GetTime().deltaTime <= shot.nextShotTime || !shot.FreeBullet(Shot::kShotGun)) return;
  Candidate chosen;
  if (!Choose(1, glm::vec3(0.0f), chosen)) {
    target_ = {};
    return;
  }
  target_ = lk::MakeRef(&chosen.enemy->GetObject());
  // Whole clips reload fastest (each press restarts the slow first shell), so a clip is fired off in one
  // burst once it is full — or at once while an enemy is near the house.
  const bool full = shot.ClipFull();
  const bool urgent = chosen.enemy->SecondsToArrive() < kUrgentSeconds;
  if (!full && !bursting_ && !urgent) return;
  Tap(chosen.screen);
  bursting_ = true;
  ++counts_.shots;
  const double flight = glm::distance(shot.MuzzlePosition(), glm::vec3(chosen.aim.x, chosen.aim.y, 0.0f)) /
                        shot.BulletSpeed(Shot::kShotGun, kDefaultBulletSpeed);
  pending_.push_back(
      {target_, chosen.damage, now + flight + kLatencyFrames * engine_.GetTime().deltaTime + kPendingMargin});
}

void AutoPlayer::ShootAutomatic(int gun) {
  const Shot& shot = *Weapons();
  if (!shot.RoundLoaded(gun)) {
    // The magazine loads by itself from the stock while the gun is chosen.
    Release();
    return;
  }
  Candidate chosen;
  if (!Choose(gun, shot.SpreadOffset(gun), chosen)) {
    target_ = {};
    Release();
    return;
  }
  target_ = lk::MakeRef(&chosen.enemy->GetObject());
  if (!holding_) {
    Push(lk::PointerAction::Down, chosen.screen, 0);
    holding_ = true;
    holdAt_ = chosen.screen;
    ++counts_.shots;
  } else if (glm::distance(chosen.screen, holdAt_) >= kFollowPixels) {
    Push(lk::PointerAction::Move, chosen.screen, 0);
    holdAt_ = chosen.screen;
  }
}

void AutoPlayer::Release() {
  if (!holding_) return;
  Push(lk::PointerAction::Up, holdAt_, 0);
  holding_ = false;
}

// --- Events ---

void AutoPlayer::Tap(glm::vec2 screen) {
  // Held for one frame: a press and release in the same frame would never reach the gun as held.
  Push(lk::PointerAction::Down, screen, 0);
  Push(lk::PointerAction::Up, screen, 1);
}

void AutoPlayer::Drag(glm::vec2 from, glm::vec2 to) {
  Push(lk::PointerAction::Down, from, 0);
  Push(lk::PointerAction::Move, to, 1);
  Push(lk::PointerAction::Up, to, 2);
}

void AutoPlayer::Push(lk::PointerAction action, glm::vec2 screen, std::uint64_t afterFrames) {
  const lk::PointerEvent event{action, lk::PointerEvent::kMouse, screen};
  if (afterFrames == 0) {
    input_.Push(event);
    return;
  }
  steps_.push_back({frame_ + afterFrames, event});
}

// --- Reading the game ---

int AutoPlayer::Stock(const char* key) const {
  const lk::Settings* settings = engine_.GetSettings();
  return settings && key ? settings->Read(key) : 0;
}

Shot* AutoPlayer::Weapons() const {
  return Shot::instance;
}

}  // namespace lanekeep
