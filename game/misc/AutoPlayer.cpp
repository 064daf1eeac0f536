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

// A shot counted on to land, at an enemy or at anything else, is forgotten this long after its expected
// arrival (s).
constexpr double kPendingMargin = 0.25;
// Further shots at an enemy after its last throw, before another throw (s).
constexpr double kThrowGap = 0.5;
// Controls and scenery are looked for again when the scenes change, and at least this often, for objects
// made in play (frames). The lists hold inactive objects too, so an object shown later is in them already.
constexpr std::uint64_t kRefindFrames = 600;
// A held pointer follows its target when the target moved at least this far on screen (pixels).
constexpr float kFollowPixels = 0.5f;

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
    : engine_(engine), ui_(ui), steps_(input) {
  endOfFrameHook_ = engine_.AddPhaseHook(lk::Phase::EndOfFrame, [this] { EndOfFrame(); });
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::EndOfFrame() {
  frame_ = engine_.GetTime().frameCount;
  const bool pushed = steps_.PushDue(frame_);
  // One action at a time: a tap or a drag runs to its end, and the game takes its last event (in the next
  // input phase), before the next decision looks at the game.
  if (stopped_ || pushed || !steps_.Empty()) return;
  if (!controlsFound_ || frame_ >= controlsFoundAt_ + kRefindFrames || ScenesChanged()) FindControls();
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
  ForgetLanded();
  if (TryIcon()) return;
  if (TryThrow()) return;
  if (TrySwitch()) return;
  if (TryScenery()) return;
  if (TryPickup()) return;
  Shoot();
}

// --- Actions ---

bool AutoPlayer::TryRevive() {
  const ManagerScore* score = ManagerScore::Instance;
  if (!score || score->CountContinue <= 0.0f) return false;
  if (Stock(keys::kCoinSum) < ManagerScore::kReviveCost) return false;
  glm::vec2 screen;
  if (!ControlPoint(controls_.revive, screen)) return false;
  return TapThing(screen, counts_.revives);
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
  if (!shot.RoundLoaded(Shot::kShotGun)) {
    bursting_ = false;
    return;
  }
  // The press applies in the next frame: the gun must be ready by then, and a bullet free to fly (a press
  // with every bullet in the air spends a shell for nothing).
  if (now + engine_.GetTime().deltaTime <= shot.nextShotTime || !shot.FreeBullet(Shot::kShotGun)) return;
  // Whole clips reload fastest (each press restarts the slow first shell), so a clip is fired off in one
  // burst once it is full — or at once while an enemy is near the house. Until then no enemy need be
  // chosen: with none near the house, the chosen one could not be.
  const bool full = shot.ClipFull();
  if (!full && !bursting_ && !EnemyPressing()) return;
  Candidate chosen;
  if (!Choose(1, glm::vec3(0.0f), chosen)) {
    target_ = {};
    return;
  }
  target_ = lk::MakeRef(&chosen.enemy->GetObject());
  const bool urgent = chosen.enemy->SecondsToArrive() < kUrgentSeconds;
  if (!full && !bursting_ && !urgent) return;
  Tap(chosen.screen);
  bursting_ = true;
  ++counts_.shots;
  CountOnShot(target_, chosen.damage, Shot::kShotGun, chosen.aim);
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

void AutoPlayer::CountOnShot(const lk::Ref<lk::Object>& at, float damage, int gun, glm::vec3 aim) {
  const Shot& shot = *Weapons();
  const double flight = glm::distance(shot.MuzzlePosition(), glm::vec3(aim.x, aim.y, 0.0f)) /
                        shot.BulletSpeed(gun, kDefaultBulletSpeed);
  const double now = engine_.GetTime().time;
  pending_.push_back(
      {at, damage, now + flight + kLatencyFrames * engine_.GetTime().deltaTime + kPendingMargin});
}

void AutoPlayer::Push(lk::PointerAction action, glm::vec2 screen, std::uint64_t afterFrames) {
  steps_.Push(frame_, afterFrames, {action, lk::PointerEvent::kMouse, screen});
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
