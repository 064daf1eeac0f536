// A hit shows on the enemy struck: its body flashes a light colour for a moment each time its health
// drops. It only watches the enemy's health on the GoblinControler of its own object, so it follows every
// kind of damage (bullets, blasts, burning) and asks nothing of the code that deals it. It runs on game time,
// so a paused level holds the flash; a dead enemy's flash ends with the hit that killed it.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Sprite;
}  // namespace lk

namespace lanekeep {

class GoblinControler;

class HitFlash : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<HitFlash>& type);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // The picture that flashes (the body's sprite).
  lk::Ref<lk::Sprite> body;
  // The colour the body is tinted while a flash lasts, and for how long (s).
  lk::Color flashColor{1.0f, 0.72f, 0.62f, 1.0f};
  float flashSeconds = 0.08f;

  bool IsFlashing() const { return left_ > 0.0f; }

 private:
  void EndFlash();

  GoblinControler* enemy_ = nullptr;
  lk::Color own_{1.0f};
  float lastHealth_ = 0.0f;
  float left_ = 0.0f;
  bool primed_ = false;
};

}  // namespace lanekeep
