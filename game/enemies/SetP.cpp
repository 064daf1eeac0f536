/*
 * Turns animation events on an enemy's body into damage to the house, sounds and effects. The body
 * holds no enemy state: events that concern the enemy reach the GoblinControler on the parent
 * object through Enemy. Both sound events first ask SoundOn, and their counters advance only while
 * sound is on.
 */
#include "game/enemies/SetP.h"

#include "game/audio/MusicManager.h"
#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/GoblinControler.h"
#include "game/level/ManagerHeath.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

namespace lanekeep {

namespace {

// No music manager counts as sound off.
bool SoundOn() {
  return MusicManager::Instance && MusicManager::Instance->isSoundSetting;
}

}  // namespace

void SetP::Describe(lk::TypeBuilder<SetP>& type) {
  type.Field("dameAttackHouse", &SetP::dameAttackHouse)
      .Field("EXCoin", &SetP::EXCoin)
      .Field("attack", &SetP::attack)
      .Field("move", &SetP::move)
      .Field("isattacksound", &SetP::isattacksound)
      .Field("indexMoveRandom", &SetP::indexMoveRandom)
      .Field("indexMoveSound", &SetP::indexMoveSound);
  type.Method("Attack", &SetP::Attack)
      .Method("AttackSound", &SetP::AttackSound)
      .Method("MoveSound", &SetP::MoveSound)
      .Method("SetEXCoin", &SetP::SetEXCoin)
      .Method("SetEXCoinDis", &SetP::SetEXCoinDis)
      .Method("ExPhuThuy", &SetP::ExPhuThuy)
      .Method("SetMoveSungBan", &SetP::SetMoveSungBan)
      .Method("Set", &SetP::Set);
}

void SetP::Start() {
  if (lk::AudioSource* source = attack.Get()) source->SetVolume(kAttackVolume);
  if (lk::AudioSource* source = move.Get()) source->SetVolume(kMoveVolume);
  indexMoveRandom = GetEngine().Rng().Range(kFirstMoveStep, kEndMoveStep);
}

void SetP::Attack() {
  if (ManagerHeath* house = ManagerHeath::instance) house->AttackHouseHeath(dameAttackHouse);
}

// The first event heard with sound on only arms the sound; an event with sound off arms nothing.
void SetP::AttackSound() {
  if (!SoundOn()) return;
  // This class does not clear the flag again, so only one event is swallowed and later ones play.
  if (!isattacksound) {
    isattacksound = true;
    return;
  }
  if (lk::AudioSource* source = attack.Get()) source->Play();
}

// With sound off the steps are not counted either.
void SetP::MoveSound() {
  if (!SoundOn()) return;
  // Compared before the counter advances, so a drawn step of 2 plays on the third counted event.
  if (indexMoveSound == indexMoveRandom) {
    if (lk::AudioSource* source = move.Get()) source->Play();
  }
  indexMoveSound = indexMoveSound + 1 > kLastMoveStep ? 0 : indexMoveSound + 1;
}

void SetP::SetEXCoin() {
  if (lk::Object* coin = EXCoin.Get()) coin->Show();
}

void SetP::SetEXCoinDis() {
  if (lk::Object* coin = EXCoin.Get()) coin->Hide();
}

// A witch already shot dead neither reports nor shows her vanish effect again.
void SetP::ExPhuThuy() {
  GoblinControler* witch = Enemy();
  if (!witch || witch->isdie) return;
  // The isdie test above has to come first, because this call reports the witch as gone.
  witch->PhuThuy();
  lk::Object& self = witch->GetObject();
  lk::Object* muzzle = self.Child(GoblinControler::kMuzzleChild);
  // The effect appears at the muzzle child, or at the witch's own position when she has none.
  if (ExplosionEmnemy* effects = ExplosionEmnemy::Instance)
    effects->SetPhuThuy((muzzle ? muzzle : &self)->GetTransform().Position());
}

void SetP::SetMoveSungBan() {
  if (GoblinControler* enemy = Enemy()) enemy->SetSungMove();
}

void SetP::Set() {
  // This component sits on the body, so the parent is hidden to take the whole enemy away.
  if (lk::Object* parent = GetObject().Parent()) parent->Hide();
}

// Gives null when there is no parent or the parent has no GoblinControler, so callers test the
// result.
GoblinControler* SetP::Enemy() const {
  lk::Object* parent = GetObject().Parent();
  return parent ? parent->GetComponent<GoblinControler>() : nullptr;
}

}  // namespace lanekeep
