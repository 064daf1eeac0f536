#include "game/pickups/CoinEmnemy.h"

#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "game/level/Tags.h"
#include "game/menus/UIManaer.h"
#include "game/pickups/PickupTarget.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Sprite.h"

namespace lanekeep {

void CoinEmnemy::Describe(lk::TypeBuilder<CoinEmnemy>& type) {
  type.Field("rb", &CoinEmnemy::rb)
      .Field("po", &CoinEmnemy::po)
      .Field("isfly", &CoinEmnemy::isfly)
      .Field("target", &CoinEmnemy::target)
      .Field("sprite", &CoinEmnemy::sprite)
      .Field("timecount", &CoinEmnemy::timecount);
}

void CoinEmnemy::Start() {
  if (UIManaer* ui = UIManaer::Instance; ui && ui->targetCoin) target = ui->targetCoin;
}

void CoinEmnemy::OnEnable() {
  timecount = 0.0f;
  // A drop always starts with its hop: a flight cut short (the entry hidden by someone else) is not
  // carried into the next drop.
  isfly = false;
  if (lk::PhysicsBody* body = rb.Get()) {
    body->gravityScale = 1.0f;
    body->velocity = {kHopX, kHopY};
  }
  po = GetTransform().Position();
  if (lk::Sprite* picture = sprite.Get(); picture && !picture->Enabled()) picture->SetEnabled(true);
}

void CoinEmnemy::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  if (isfly) {
    lk::Transform& transform = GetTransform();
    const glm::vec3 goal = PickupTarget::PointFor(GetObject(), target.Get());
    transform.SetPosition(lk::MoveTowards(transform.Position(), goal, kFlySpeed * dt));
    if (lk::SamePosition(transform.Position(), goal)) {
      Collect();
      // Collected and put away: the timer below must not start a new flight on the put-away drop.
      return;
    }
  }
  timecount += dt;
  if (timecount > kLifeSeconds) {
    timecount = 0.0f;
    StartFly();
  }
}

void CoinEmnemy::OnPointerDown() {
  StartFly();
}

void CoinEmnemy::StartFly() {
  if (lk::PhysicsBody* body = rb.Get()) {
    body->gravityScale = 0.0f;
    // The hop's speed would keep pushing the drop off its flight line.
    body->velocity = {0.0f, 0.0f};
  }
  isfly = true;
}

void CoinEmnemy::Collect() {
  const glm::vec3 here = GetTransform().Position();
  if (GetObject().Tag() != tags::kDropHeart) {
    // Once the level's coins are paid out, a coin still on its way adds nothing: raising the figure then
    // would show coins the payout never paid, and a later reward doubling would pay them.
    ManagerScore* score = ManagerScore::Instance;
    if (score && !score->isload) {
      if (UIManaer* ui = UIManaer::Instance) ui->FlyTextGamePlay(here, kCoins);
      score->scoreTarget += kCoins;
    }
  } else if (ManagerHeath* heath = ManagerHeath::instance) {
    heath->HeathItem();
  }
  isfly = false;
  if (lk::Sprite* picture = sprite.Get()) picture->SetEnabled(false);
  GetTransform().SetPosition(po);
  lk::Object* entry = GetObject().Parent();
  (entry ? entry : &GetObject())->Hide();
}

}  // namespace lanekeep
