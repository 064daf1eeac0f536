// The weapon controller's guns: the shotgun's clip and its reload, the automatic guns' magazines and
// their fire, the bullets sent from the free lists, the muzzle flashes and the impact blasts.
#include <algorithm>

#include "game/arsenal/Bullet.h"
#include "game/arsenal/Shot.h"
#include "game/arsenal/ShotClip.h"
#include "game/audio/MusicManager.h"
#include "game/items/ManagerItem.h"
#include "game/level/Pool.h"
#include "game/menus/UIManaer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"

namespace lanekeep {

namespace {

// Shotgun reload delays: the first shell after a press or into an empty clip, and each further shell (s).
constexpr float kReloadAfterPress = 1.4f;
constexpr float kReloadNext = 0.6f;
// An empty automatic magazine is loaded after this long with the gun chosen (s).
constexpr float kMagazineDelay = 1.5f;
// A burst's fire timer starts here, so the first shot comes early (s).
constexpr float kBurstStart = 0.3f;
// The muzzle flash shows this long after a shot (s).
constexpr float kFlashDelay = 0.1f;

}  // namespace

int Shot::Stock(const char* key) const {
  const lk::Settings* settings = GetEngine().GetSettings();
  return settings ? settings->Read(key) : 0;
}

// The clip refills shell by shell while the player is not holding a press with shells left: the first shell
// 1.4 s after a press (or into an empty clip), each further one 0.6 s after the one before.
void Shot::ShotGunReload() {
  if (indexgun != kShotGun || IgShot.empty() || clip::Loaded(IgShot, static_cast<std::size_t>(indexgun1)))
    return;
  const bool hasShell = clip::Loaded(IgShot, 0);
  if (touching && hasShell) {
    timecount = 0.0f;
    return;
  }
  timecount += GetEngine().GetTime().deltaTime;
  timedelay = hasShell && !isammo2 ? kReloadNext : kReloadAfterPress;
  if (timecount <= timedelay) return;
  timecount = 0.0f;
  isammo2 = false;
  GunAnimationTrue(2);
  for (std::size_t i = 0; i < IgShot.size(); ++i) {
    if (!clip::Loaded(IgShot, i)) {
      clip::Load(IgShot, i);
      return;
    }
  }
}

// An empty magazine of the chosen automatic gun is loaded from the stock 1.5 s later.
void Shot::LoadMagazine(const GunFields& gun) {
  const Pool& icons = this->*gun.icons;
  const int stock = Stock(gun.stockKey);
  if (indexgun != gun.gun || stock < 1 || isstoptouche || icons.empty() || clip::Loaded(icons, 0)) return;
  timecount += GetEngine().GetTime().deltaTime;
  timedelay = kMagazineDelay;
  if (timecount <= kMagazineDelay) return;
  timecount = 0.0f;
  GunAnimationTrue(2);
  const std::size_t n = std::min(static_cast<std::size_t>(stock), icons.size());
  for (std::size_t i = 0; i < n; ++i)
    clip::Load(icons, i);
}

// While held, each tick spends the highest loaded cartridge first and fires only if one is still loaded.
void Shot::FireAutomatic(const GunFields& gun) {
  float& timer = this->*gun.fireTimer;
  const float delay = this->*gun.fireInterval;
  if (indexgun != gun.gun || !touching || AnyItemArmed() || isstoptouche) {
    timer = kBurstStart;
    return;
  }
  timer += GetEngine().GetTime().deltaTime;
  if (timer <= delay) return;
  timer = 0.0f;
  const char* key = gun.stockKey;
  const Pool& icons = this->*gun.icons;
  lk::Settings* settings = GetEngine().GetSettings();
  if (clip::Loaded(icons, 0)) {
    clip::UnloadHighest(icons);
    // The stock counts the loaded cartridges too, but a UFO may have taken it while they stayed loaded:
    // a spent cartridge then leaves the stock at 0.
    if (settings && settings->Read(key) > 0) settings->Write(key, settings->Read(key) - 1);
    if (ManagerItem* items = ManagerItem::Instance) items->SetItemGun(gun.gun);
  }
  if (!clip::Loaded(icons, 0)) {
    // The magazine ran dry: with no stock left, offer ammunition (once while the offer shows).
    lk::Object* offer = UIManaer::Instance ? UIManaer::Instance->BuyAmmoObj.Get() : nullptr;
    const bool noStock = !settings || settings->Read(key) < 1;
    if (noStock && offer && !offer->ActiveSelf()) offer->Show();
    return;
  }
  const Pool& spread = this->*gun.spread;
  int& drawn = this->*gun.drawnPoint;
  // A layout with fewer spread points than the gun draws from spreads over the ones it has.
  const int draws = std::min(gun.spreadDraws, static_cast<int>(spread.size()));
  if (draws < 1) return;
  drawn = GetEngine().Rng().Range(0, draws);
  const lk::Object* target = spread[static_cast<std::size_t>(drawn)].Get();
  if (!target) return;
  // With every bullet in flight the tick ends here: no shot, no sound.
  if (!Fire(this->*gun.bullets, target->GetTransform().Position())) return;
  if (MusicManager* music = MusicManager::Instance) gun.gun == kUzi ? music->Uzi_Shot() : music->M16_Shot();
}

// Sends the first free bullet of the pool to `destination` and schedules the muzzle flash; false when
// every bullet is in flight.
bool Shot::Fire(Pool& pool, glm::vec3 destination) {
  // Out of the free list before its flight starts: a bullet that cannot fly hides at once and lists
  // itself again.
  lk::Object* bullet = pool::Take(pool);
  if (!bullet) return false;
  bullet->SetActive(true);
  if (auto* flight = bullet->GetComponent<lanekeep::Bullet>()) flight->MoveBullet(destination);
  Invoke("SetExCanon", kFlashDelay);
  return true;
}

void Shot::SpawnBullet() {
  const double now = GetEngine().GetTime().time;
  if (now <= nextShotTime) return;
  nextShotTime = static_cast<float>(now) + msBetweenShots;
  if (clip::Loaded(IgShot, 0)) clip::UnloadHighest(IgShot);
  if (Fire(Bullet, point)) {
    if (MusicManager* music = MusicManager::Instance) music->ShotGun_Shot();
  }
}

// Both automatic magazines show the stock at once: empty, the stock's first icons, or full.
void Shot::BulletSetGun() {
  for (const GunFields* gun : {&kGuns[1], &kGuns[2]}) {
    const Pool& icons = this->*gun->icons;
    const int stock = Stock(gun->stockKey);
    const std::size_t n = stock <= 0 ? 0 : std::min(static_cast<std::size_t>(stock), icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
      if (i < n)
        clip::Load(icons, i);
      else
        clip::Unload(icons, i);
    }
  }
}

// --- Muzzle flashes and impact blasts ---

void Shot::SetExCanon() {
  const GunFields* gun = GunOf(indexgun);
  if (!gun) return;
  const lk::Object* muzzle = Trs();
  lk::Object* flash = pool::Take(this->*gun->flashes);
  if (!flash) return;
  if (muzzle) {
    flash->GetTransform().SetPosition(muzzle->GetTransform().Position());
    flash->GetTransform().SetEulerAngles(muzzle->GetTransform().EulerAngles());
  }
  flash->SetActive(true);
}

void Shot::ShowBlast(Pool& pool, glm::vec3 position) {
  lk::Object* blast = pool::Take(pool);
  if (!blast) return;
  blast->GetTransform().SetPosition(position);
  blast->SetActive(true);
}

void Shot::SetDameCanonEx(glm::vec3 position) {
  ShowBlast(ExDameCanon, position);
}

void Shot::SetDameCanonEx2(glm::vec3 position) {
  ShowBlast(ExDameCanon2, position);
}

void Shot::SetDameCanonEx3(glm::vec3 position) {
  ShowBlast(ExDameCanon3, position);
}

// --- Questions about a gun ---

bool Shot::RoundLoaded(int gun, std::size_t slot) const {
  const GunFields* g = GunOf(gun);
  return g && clip::Loaded(this->*g->icons, slot);
}

bool Shot::ClipFull() const {
  return clip::Loaded(IgShot, static_cast<std::size_t>(std::max(indexgun1, 0)));
}

bool Shot::FreeBullet(int gun) const {
  const GunFields* g = GunOf(gun);
  return g && pool::HasFree(this->*g->bullets);
}

float Shot::BulletSpeed(int gun, float fallback) const {
  const GunFields* g = GunOf(gun);
  if (const lk::Object* parent = g ? (this->*g->bulletParent).Get() : nullptr) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      const auto* bullet = parent->Child(i)->GetComponent<lanekeep::Bullet>();
      if (bullet && bullet->speed > 0.0f) return bullet->speed;
    }
  }
  return fallback;
}

glm::vec3 Shot::SpreadOffset(int gun) const {
  const GunFields* g = GunOf(gun);
  const lk::Object* marker = g && g->marker ? (this->*g->marker).Get() : nullptr;
  if (!marker) return glm::vec3(0.0f);
  glm::vec3 sum(0.0f);
  int n = 0;
  for (const auto& ref : this->*g->spread) {
    if (const lk::Object* p = ref.Get()) {
      sum += p->GetTransform().Position() - marker->GetTransform().Position();
      ++n;
    }
  }
  if (n == 0) return glm::vec3(0.0f);
  glm::vec3 offset = sum / static_cast<float>(n);
  offset.z = 0.0f;
  return offset;
}

float Shot::FireInterval(int gun) const {
  const GunFields* g = GunOf(gun);
  return g && g->fireInterval ? this->*g->fireInterval : 0.0f;
}

glm::vec3 Shot::MuzzlePosition() const {
  const lk::Object* muzzle = Trs();
  return (muzzle ? muzzle : &GetObject())->GetTransform().Position();
}

}  // namespace lanekeep
