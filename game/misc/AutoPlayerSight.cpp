// What the autoplayer sees: the controls it can press (found by what they call) and the scenery (intro
// targets, gifts, unlock icons, drops, carriers), the points of the shooting area a press reaches, the live
// enemies, where they will be when a shot lands, and which of them is the most urgent to shoot.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <variant>

#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/IntroLv1.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerScore.h"
#include "game/misc/AutoPlayer.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Engine.h"
#include "platform/MethodBinding.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerBindings.h"
#include "platform/ui/UiSystem.h"

namespace lanekeep {

namespace {

// The press on a field point may go up to this far above the aim, in steps, to find a point no UI covers;
// less than the shotgun's full-damage radius (world units).
constexpr float kNudgeStep = 0.1f;
constexpr int kNudges = 4;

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

// A press nudged off the aim keeps the shotgun's full damage: Choose relies on it.
static_assert(kNudgeStep * kNudges < GoblinControler::kShotgunNear);

}  // namespace

bool AutoPlayer::Live(const lk::Object* object) {
  return object && !object->IsRemoved() && object->ActiveInHierarchy();
}

// --- Controls ---

void AutoPlayer::FindControls() {
  controls_ = Controls{};
  scenery_ = Scenery{};
  controlsFound_ = true;
  controlsFoundAt_ = frame_;
  scenesSeen_.clear();
  for (const auto& scene : engine_.Scenes())
    scenesSeen_.emplace_back(scene.get(), scene->Roots().size());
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
      if (o->GetComponent<IntroLv1>()) scenery_.intros.push_back(lk::MakeRef(o));
      if (o->GetComponent<FlyGift>()) scenery_.gifts.push_back(lk::MakeRef(o));
      if (o->GetComponent<UnlockIcon>()) scenery_.icons.push_back(lk::MakeRef(o));
      if (o->GetComponent<CoinEmnemy>()) scenery_.drops.push_back(lk::MakeRef(o));
      if (o->GetComponent<FlyUFO>()) scenery_.ufos.push_back(lk::MakeRef(o));
      if (o->GetComponent<FlyflowSin>()) scenery_.balloons.push_back(lk::MakeRef(o));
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

bool AutoPlayer::ScenesChanged() const {
  const auto& scenes = engine_.Scenes();
  if (scenes.size() != scenesSeen_.size()) return true;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].get() != scenesSeen_[i].first || scenes[i]->Roots().size() != scenesSeen_[i].second)
      return true;
  }
  return false;
}

bool AutoPlayer::PressPoint(const lk::Object& control, const lk::UiSystem& ui, glm::vec2& screen) {
  if (!control.ActiveInHierarchy()) return false;
  if (const auto* button = control.GetComponent<lk::UiButton>(); button && !button->interactable)
    return false;
  lk::UiLayout layout;
  const lk::UiFrame& frame = layout.Of(control);
  if (!frame.canvas) return false;
  const glm::vec2 centre = frame.rect.Center();
  if (!frame.Hit(centre)) return false;
  screen = frame.canvas->CanvasToScreen(centre);
  // Something drawn over it (a panel, another canvas) would take the press instead.
  return lk::UiSystem::PressReceiver(ui.TargetAt(screen)) == &control;
}

bool AutoPlayer::ControlPoint(const lk::Ref<lk::Object>& control, glm::vec2& screen) const {
  const lk::Object* object = control.Get();
  return Live(object) && PressPoint(*object, ui_, screen);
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
    if (!Live(object)) return;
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
  return LeadFromMuzzle(gun, [&](float seconds) { return Led(enemy, seconds); });
}

glm::vec3 AutoPlayer::LeadFromMuzzle(int gun, const std::function<glm::vec3(float)>& after) const {
  const Shot* shot = Weapons();
  if (!shot) return after(0.0f);
  const glm::vec3 from = shot->MuzzlePosition();
  const float speed = shot->BulletSpeed(gun, kDefaultBulletSpeed);
  const float dt = engine_.GetTime().deltaTime > 0.0f ? engine_.GetTime().deltaTime : 1.0f / 60.0f;
  const float latency = kLatencyFrames * dt;
  glm::vec3 aim = after(latency);
  // The flight time depends on where the target will be; two rounds settle it well within a hit radius.
  for (int round = 0; round < 2; ++round) {
    const float flight = glm::distance(from, glm::vec3(aim.x, aim.y, 0.0f)) / speed;
    aim = after(latency + flight);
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
  const ManagerItem* items = ManagerItem::Instance;
  const float full = items ? items->DameOfGun(gun) : 0.0f;
  const auto moreUrgent = [&](float slack, float health, bool found) {
    return !found || slack < chosen.slack - kSameSlack ||
           (std::abs(slack - chosen.slack) <= kSameSlack && health < chosen.health);
  };
  bool found = false;
  for (GoblinControler* enemy : LiveEnemies()) {
    const lk::Object& object = enemy->GetObject();
    // A raised shield blocks the shotgun; wait for it to come down.
    if (gun == Shot::kShotGun && enemy->ShieldUp()) continue;
    const float health = enemy->dameGoblin - (gun == 1 ? PendingDamage(object) : 0.0f);
    // The shots on their way will kill it already.
    if (health < 1.0f) continue;
    const glm::vec3 aim = LedForGun(*enemy, gun);
    // The most urgent enemy has the least time to spare: the seconds until it reaches the house (a gun
    // enemy: its stand point, from where it shells the house) less the seconds the hits it still needs
    // take. Among goblins of one kind this is the one nearest the house. A tough one (the boss) comes
    // first once its walk leaves it less time to spare than the others have; each hit on it gives it one
    // hit's time more, so it shares the shots with the wave in play instead of taking them all. Equally
    // urgent ones: the weaker first, it is gone sooner.
    // Whether the field can be pressed for it is the costly question, so it is asked only of an enemy that
    // would be chosen with a full hit's damage (a press nudged off the aim stays inside the shotgun's
    // full-damage radius, so that is the damage it gets); the damage where the press lands then decides.
    const float hopeful = enemy->SecondsToArrive() - SecondsToKill(health, full, gun);
    if (!moreUrgent(hopeful, health, found)) continue;
    glm::vec2 screen;
    if (!FieldPoint(aim - offset, screen)) continue;
    const float damage = DamagePerHit(gun, aim, screen);
    const float slack =
        damage == full ? hopeful : enemy->SecondsToArrive() - SecondsToKill(health, damage, gun);
    if (!moreUrgent(slack, health, found)) continue;
    chosen = {enemy, slack, health, damage, aim, screen};
    found = true;
  }
  return found;
}

}  // namespace lanekeep
