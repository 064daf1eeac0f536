// On the body (child 0) of every enemy: the methods its animation clips call as events — the blow that hurts
// the house, the attack and step sounds, a coin effect, the witch vanishing, a gun enemy walking on after
// firing, and removing the enemy.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class AudioSource;
class Object;
}  // namespace lk

namespace lanekeep {

class GoblinControler;

class SetP : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<SetP>& type);

  // Volumes set at start, and the range [first, end) of the step that plays the step sound.
  static constexpr float kAttackVolume = 0.5f;
  static constexpr float kMoveVolume = 0.3f;
  static constexpr int kFirstMoveStep = 2;
  static constexpr int kEndMoveStep = 5;
  // The step counter runs 0 to this, then starts again.
  static constexpr int kLastMoveStep = 3;

  void Start() override;

  // Event of the attack clip: the blow takes dameAttackHouse off the house bar.
  void Attack();
  // Event: the attack sound, silent the first time sound is on.
  void AttackSound();
  // Event of the walk clip: counts steps and plays the step sound at the drawn step.
  void MoveSound();
  // Events: show and hide the coin effect.
  void SetEXCoin();
  void SetEXCoinDis();
  // Event of the witch's clip: she vanishes without reward and her vanish effect shows at her muzzle point.
  void ExPhuThuy();
  // Event of a gun enemy's firing clip: walk on.
  void SetMoveSungBan();
  // Event: deactivates the enemy.
  void Set();

  float dameAttackHouse = 0.0f;     // fill taken off the house bar by one blow
  lk::Ref<lk::Object> EXCoin;       // coin effect shown and hidden by events
  lk::Ref<lk::AudioSource> attack;  // the attack sound
  lk::Ref<lk::AudioSource> move;    // the step sound
  bool isattacksound = false;       // the first attack-sound event (with sound on) has passed
  int indexMoveRandom = 0;          // the step of the cycle that plays the step sound
  int indexMoveSound = 0;           // step counter, 0 to 3

 private:
  // The enemy this body belongs to (its parent); null when the body has none.
  GoblinControler* Enemy() const;
};

}  // namespace lanekeep
