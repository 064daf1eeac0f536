// The autoplayer's play besides the enemies: the tutorial's intro targets, the gifts of a wave and the
// unlock icons they reveal, the coins and hearts dropped by enemies, the item UFO and the coin balloon. All
// of them come from the lists found with the controls; each is asked whether it is live when it matters, so
// no question walks the scene.
#include <algorithm>
#include <cmath>

#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/misc/AutoPlayer.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiSystem.h"

namespace lanekeep {

namespace {

// A dropped coin or heart is tapped once it moves slower than this: it has landed, or hangs at the top of
// its hop (world units per second; a frame moves it less than 0.03 u).
constexpr float kSettledSpeed = 1.5f;

// A gift that stands shown and closed: live, not opened, its box drawn.
bool ClosedGift(const lk::Object& object) {
  const auto* gift = object.GetComponent<FlyGift>();
  if (!gift || gift->isgift) return false;
  const auto* sprite = object.GetComponent<lk::Sprite>();
  return !sprite || sprite->Enabled();
}

}  // namespace

glm::vec3 AutoPlayer::AreaCentre(const lk::Object& object) {
  const lk::Transform& transform = object.GetTransform();
  const auto* area = object.GetComponent<lk::ContactArea>();
  if (!area) return transform.Position();
  return transform.TransformPoint(glm::vec3(area->offset, 0.0f));
}

bool AutoPlayer::EnemyPressing() {
  // Asked by several actions of one decision; the answer holds for the decision.
  if (pressingAt_ != frame_) {
    const std::vector<GoblinControler*> enemies = LiveEnemies();
    pressing_ = std::any_of(enemies.begin(), enemies.end(),
                            [](const GoblinControler* e) { return e->SecondsToArrive() < kUrgentSeconds; });
    pressingAt_ = frame_;
  }
  return pressing_;
}

bool AutoPlayer::Aimed(const lk::Object& thing) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Pending& p) { return p.enemy.Get() == &thing; });
}

void AutoPlayer::ForgetLanded() {
  const double now = engine_.GetTime().time;
  std::erase_if(pending_, [now](const Pending& p) {
    const lk::Object* object = p.enemy.Get();
    if (now > p.until || !Live(object)) return true;
    const auto* goblin = object->GetComponent<GoblinControler>();
    return goblin && goblin->isdie;
  });
}

bool AutoPlayer::TapPoint(const lk::Object& object, glm::vec2& screen) const {
  const lk::Camera* camera = lk::Camera::Main(engine_);
  const auto* physics = engine_.GetService<lk::PhysicsWorld>();
  const auto* area = object.GetComponent<lk::ContactArea>();
  if (!camera || !physics || !area || !area->IsLive()) return false;
  const glm::vec2 s = camera->WorldToScreen(AreaCentre(object));
  const glm::vec2 size = lk::Screen::SizeOf(engine_);
  if (s.x < 0.0f || s.y < 0.0f || s.x >= size.x || s.y >= size.y) return false;
  if (ui_.IsOverUi(s)) return false;
  // The press goes to the front-most contact area under it: it must be this one.
  const glm::vec3 at = camera->ScreenToWorld(s);
  const std::vector<lk::ContactArea*> areas = physics->AreasAtPoint({at.x, at.y});
  if (areas.empty() || areas.front() != area) return false;
  screen = s;
  return true;
}

bool AutoPlayer::TryIcon() {
  for (const lk::Ref<lk::Object>& ref : scenery_.icons) {
    const lk::Object* object = ref.Get();
    if (!Live(object)) continue;
    const auto* icon = object->GetComponent<UnlockIcon>();
    // Already on its way to the button.
    if (!icon || icon->ismoveitem) continue;
    // Let it present itself, unless an enemy is close: shooting waits for the tap.
    if (!icon->ismove && !EnemyPressing()) continue;
    glm::vec2 screen;
    if (!TapPoint(*object, screen)) continue;
    return TapThing(screen, counts_.icons);
  }
  return false;
}

bool AutoPlayer::TryScenery() {
  if (EnemyPressing()) return false;
  // A gift first: its wave cannot end while it stays closed. Then the intro targets, in scene order.
  for (const lk::Ref<lk::Object>& ref : scenery_.gifts) {
    lk::Object* object = ref.Get();
    if (!Live(object) || !ClosedGift(*object) || Aimed(*object)) continue;
    if (ShootThing(*object, AreaCentre(*object), counts_.gifts)) return true;
  }
  for (const lk::Ref<lk::Object>& ref : scenery_.intros) {
    lk::Object* object = ref.Get();
    if (!Live(object) || Aimed(*object)) continue;
    if (ShootThing(*object, AreaCentre(*object), counts_.intros)) return true;
  }
  // Then the carriers: the item UFO pays a drop of an owned kind, the balloon 10 coins.
  const int gun = Weapons()->indexgun;
  for (const auto* list : {&scenery_.ufos, &scenery_.balloons}) {
    for (const lk::Ref<lk::Object>& ref : *list) {
      lk::Object* object = ref.Get();
      if (!Live(object) || Aimed(*object) || !WillPay(*object, gun)) continue;
      if (ShootThing(*object, LedCarrier(*object, gun), counts_.carriers)) return true;
    }
  }
  return false;
}

bool AutoPlayer::WillPay(const lk::Object& carrier, int gun) {
  if (const auto* ufo = carrier.GetComponent<FlyUFO>()) {
    // With no owned kind it has nothing to give: a hit only sends it away.
    return ufo->startmove && !ufo->iseam && !ufo->Sum.empty();
  }
  if (const auto* balloon = carrier.GetComponent<FlyflowSin>()) {
    // Only a shotgun blast pops it; once it has paid it drifts on hidden.
    const auto* sprite = carrier.GetComponent<lk::Sprite>();
    return gun == Shot::kShotGun && !balloon->iseam && (!sprite || sprite->Enabled());
  }
  return false;
}

glm::vec3 AutoPlayer::CarrierAfter(const lk::Object& carrier, float seconds) const {
  const lk::Transform& transform = carrier.GetTransform();
  const glm::vec3 now = transform.Position();
  glm::vec3 then = now;
  if (const auto* ufo = carrier.GetComponent<FlyUFO>()) {
    // Straight on toward its waypoint; it stops there and picks another.
    if (const lk::Object* marker = ufo->target.Get(); marker && ufo->startmove)
      then = lk::MoveTowards(now, marker->GetTransform().Position(), ufo->speed * seconds);
  } else if (const auto* balloon = carrier.GetComponent<FlyflowSin>()) {
    // Sideways at its speed, on a sine of the game time.
    const float t = static_cast<float>(engine_.GetTime().time) + seconds;
    then = balloon->pos + transform.Right() * (balloon->MoveSpeed * seconds) +
           balloon->axis * (std::sin(t * balloon->frequency) * balloon->magnitude);
  }
  return AreaCentre(carrier) + (then - now);
}

glm::vec3 AutoPlayer::LedCarrier(const lk::Object& carrier, int gun) const {
  return LeadFromMuzzle(gun, [&](float seconds) { return CarrierAfter(carrier, seconds); });
}

bool AutoPlayer::TryPickup() {
  if (EnemyPressing()) return false;
  for (const lk::Ref<lk::Object>& ref : scenery_.drops) {
    const lk::Object* object = ref.Get();
    if (!Live(object)) continue;
    const auto* drop = object->GetComponent<CoinEmnemy>();
    if (!drop || drop->isfly) continue;
    const auto* sprite = drop->sprite.Get();
    if (sprite && !sprite->Enabled()) continue;
    // Still hopping: it would be elsewhere by the time the press lands.
    const lk::PhysicsBody* body = drop->rb.Get();
    if (body && glm::length(body->velocity) > kSettledSpeed) continue;
    glm::vec2 screen;
    if (!TapPoint(*object, screen)) continue;
    return TapThing(screen, counts_.pickups);
  }
  return false;
}

bool AutoPlayer::TapThing(glm::vec2 screen, int& count) {
  if (holding_) {
    Release();
    return true;
  }
  Tap(screen);
  ++count;
  return true;
}

bool AutoPlayer::ShootThing(lk::Object& thing, glm::vec3 world, int& count) {
  const Shot* shot = Weapons();
  const int gun = shot->indexgun;
  if (!Shot::GunOf(gun) || !shot->RoundLoaded(gun)) return false;
  const double now = engine_.GetTime().time;
  const float dt = engine_.GetTime().deltaTime;
  if (gun == Shot::kShotGun && (now + dt <= shot->nextShotTime || !shot->FreeBullet(gun))) return false;
  // The automatic guns' bullets land around the aim marker moved by the spread's mean.
  const glm::vec3 aim = world - (gun == Shot::kShotGun ? glm::vec3(0.0f) : shot->SpreadOffset(gun));
  glm::vec2 screen;
  if (!FieldPoint(aim, screen)) return false;
  if (holding_) {
    // The held automatic gun lets go first; the shot follows at a later decision.
    Release();
    return true;
  }
  // One frame held: one shotgun shell, or one round of an automatic gun.
  Tap(screen);
  ++counts_.shots;
  ++count;
  CountOnShot(lk::MakeRef(&thing), 0.0f, gun, world);
  return true;
}

}  // namespace lanekeep
