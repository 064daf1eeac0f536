/*
 * Keeps the music, sound and vibration switches and plays the game's music and effects through
 * them. At start the stored values are read into three flags; a switch button stores the opposite
 * value and then reads it back by the same path, so flag and marker follow what is stored. Effects
 * pass through PlayEffect for a single source or PlayNext for a rotation, and both stay silent
 * while isSoundSetting is false. The music goes by isMusicSetting, which has to be up to date
 * before Background runs.
 */
#include "game/audio/MusicManager.h"

#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Vibration.h"

namespace lanekeep {

namespace {

using M = MusicManager;

// The sources of each rotation, in the order they take turns.
constexpr std::array<lk::Ref<lk::AudioSource> M::*, 5> kShotGunShots = {
    &M::shotGun_Shot0, &M::shotGun_Shot1, &M::shotGun_Shot2, &M::shotGun_Shot3, &M::shotGun_Shot4};
constexpr std::array<lk::Ref<lk::AudioSource> M::*, 5> kShotGunReloads = {
    &M::shotGun_Reload0, &M::shotGun_Reload1, &M::shotGun_Reload2, &M::shotGun_Reload3, &M::shotGun_Reload4};
constexpr std::array<lk::Ref<lk::AudioSource> M::*, 5> kM16Shots = {
    &M::m16_shot0, &M::m16_shot1, &M::m16_shot2, &M::m16_shot3, &M::m16_shot4};
constexpr std::array<lk::Ref<lk::AudioSource> M::*, 5> kUziShots = {
    &M::uzi_shot0, &M::uzi_shot1, &M::uzi_shot2, &M::uzi_shot3, &M::uzi_shot4};
// The array's length is also the length of the rotation, so adding a source here is enough for
// PlayNext to include it.
constexpr std::array<lk::Ref<lk::AudioSource> M::*, 3> kButtons = {&M::button0, &M::button1, &M::button2};
constexpr std::array<lk::Ref<lk::AudioSource> M::*, 7> kUpgrades = {
    &M::buttonUpgrade0, &M::buttonUpgrade1, &M::buttonUpgrade2, &M::buttonUpgrade3,
    &M::buttonUpgrade4, &M::buttonUpgrade5, &M::buttonUpgrade6};

bool IsShown(const lk::Ref<lk::Object>& marker) {
  return marker && marker->ActiveSelf();
}

// Does nothing for an empty marker or one already in the wanted state, so callers may repeat it
// freely.
void SetShown(const lk::Ref<lk::Object>& marker, bool shown) {
  if (marker && marker->ActiveSelf() != shown) marker->SetActive(shown);
}

}  // namespace

MusicManager* MusicManager::Instance = nullptr;

void MusicManager::Describe(lk::TypeBuilder<MusicManager>& type) {
  // The rotation indexes are registered along with the sources, so a scene can set where a
  // rotation begins.
  type.Field("xMusic", &M::xMusic)
      .Field("xSound", &M::xSound)
      .Field("xVibrate", &M::xVibrate)
      .Field("isMusicSetting", &M::isMusicSetting)
      .Field("isSoundSetting", &M::isSoundSetting)
      .Field("isVibrateSetting", &M::isVibrateSetting)
      .Field("background", &M::background)
      .Field("shotGun_Shot0", &M::shotGun_Shot0)
      .Field("shotGun_Shot1", &M::shotGun_Shot1)
      .Field("shotGun_Shot2", &M::shotGun_Shot2)
      .Field("shotGun_Shot3", &M::shotGun_Shot3)
      .Field("shotGun_Shot4", &M::shotGun_Shot4)
      .Field("indexshot_shot", &M::indexshot_shot)
      .Field("shotGun_Reload0", &M::shotGun_Reload0)
      .Field("shotGun_Reload1", &M::shotGun_Reload1)
      .Field("shotGun_Reload2", &M::shotGun_Reload2)
      .Field("shotGun_Reload3", &M::shotGun_Reload3)
      .Field("shotGun_Reload4", &M::shotGun_Reload4)
      .Field("indexshot_reload", &M::indexshot_reload)
      .Field("m16_Reload0", &M::m16_Reload0)
      .Field("indexm16_reload", &M::indexm16_reload)
      .Field("m16_shot0", &M::m16_shot0)
      .Field("m16_shot1", &M::m16_shot1)
      .Field("m16_shot2", &M::m16_shot2)
      .Field("m16_shot3", &M::m16_shot3)
      .Field("m16_shot4", &M::m16_shot4)
      .Field("uzi_Reload0", &M::uzi_Reload0)
      .Field("uzi_shot0", &M::uzi_shot0)
      .Field("uzi_shot1", &M::uzi_shot1)
      .Field("uzi_shot2", &M::uzi_shot2)
      .Field("uzi_shot3", &M::uzi_shot3)
      .Field("uzi_shot4", &M::uzi_shot4)
      .Field("explosionItem", &M::explosionItem)
      .Field("startLevel", &M::startLevel)
      .Field("victory", &M::victory)
      .Field("gameOver", &M::gameOver)
      .Field("button0", &M::button0)
      .Field("button1", &M::button1)
      .Field("button2", &M::button2)
      .Field("indexButton", &M::indexButton)
      .Field("buttonUpgrade0", &M::buttonUpgrade0)
      .Field("buttonUpgrade1", &M::buttonUpgrade1)
      .Field("buttonUpgrade2", &M::buttonUpgrade2)
      .Field("buttonUpgrade3", &M::buttonUpgrade3)
      .Field("buttonUpgrade4", &M::buttonUpgrade4)
      .Field("buttonUpgrade5", &M::buttonUpgrade5)
      .Field("buttonUpgrade6", &M::buttonUpgrade6)
      .Field("indexButtonUpgrade", &M::indexButtonUpgrade)
      .Field("canvasSetting", &M::canvasSetting);
  type.Method("SetStartSettingMusic", &M::SetStartSettingMusic)
      .Method("SetStartSettingSound", &M::SetStartSettingSound)
      .Method("SetStartSettingVibrate", &M::SetStartSettingVibrate)
      .Method("MusicSetting", &M::MusicSetting)
      .Method("SoundSetting", &M::SoundSetting)
      .Method("VibrateSetting", &M::VibrateSetting)
      .Method("Background", &M::Background)
      .Method("CanvasSetting", &M::CanvasSetting)
      .Method("CloseSetting", &M::CloseSetting)
      .Method("ShotGun_Shot", &M::ShotGun_Shot)
      .Method("ShotGun_Reload", &M::ShotGun_Reload)
      .Method("M16_Shot", &M::M16_Shot)
      .Method("M16_Reload", &M::M16_Reload)
      .Method("Uzi_Shot", &M::Uzi_Shot)
      .Method("Uzi_Reload", &M::Uzi_Reload)
      .Method("ExplosionItem", &M::ExplosionItem)
      .Method("StartLevel", &M::StartLevel)
      .Method("Victory", &M::Victory)
      .Method("GameOver", &M::GameOver)
      .Method("Button", &M::Button)
      .Method("ButtonUpgrade", &M::ButtonUpgrade);
}

void MusicManager::Awake() {
  // A later manager takes over from an earlier one.
  Instance = this;
}

void MusicManager::OnDestroy() {
  // Only the current manager clears the pointer; an older one destroyed after a newer one woke
  // must not take the newer one away.
  if (Instance == this) Instance = nullptr;
}

void MusicManager::Start() {
  // The audio keys are set up before the switches are read from them. Background comes last
  // because it acts on the flag that SetStartSettingMusic has just set.
  if (lk::Settings* settings = GetEngine().GetSettings()) keys::InitAudioKeys(*settings);
  SetStartSettingMusic();
  SetStartSettingSound();
  SetStartSettingVibrate();
  Background();
}

// --- Switches ---

void MusicManager::ApplySwitch(const char* key, bool& flag, const lk::Ref<lk::Object>& marker) {
  lk::Settings* settings = GetEngine().GetSettings();
  // Without settings the flag and marker keep the state they had.
  if (!settings) return;
  const int stored = settings->Read(key);
  // The stored number and the flag run opposite ways: 0 gives a true flag and a hidden marker, 1
  // gives a false flag and a shown one.
  if (stored == 0) {
    SetShown(marker, false);
    flag = true;
  } else if (stored == 1) {
    SetShown(marker, true);
    flag = false;
  }
}

void MusicManager::SetStartSettingMusic() {
  ApplySwitch(keys::kMusicSetting, isMusicSetting, xMusic);
}
void MusicManager::SetStartSettingSound() {
  ApplySwitch(keys::kSoundSetting, isSoundSetting, xSound);
}
void MusicManager::SetStartSettingVibrate() {
  ApplySwitch(keys::kVibrateSetting, isVibrateSetting, xVibrate);
}

int MusicManager::StoreToggle(const char* key, const lk::Ref<lk::Object>& marker) {
  lk::Settings* settings = GetEngine().GetSettings();
  // -1 lies outside the two stored values, so callers can tell that nothing was written and leave
  // the switch alone.
  if (!settings) return -1;
  // The marker shows the switch off, so a tap while it is shown turns it on. Without a marker the stored
  // value tells the switch's state, so that the button still toggles.
  const bool off = marker ? IsShown(marker) : settings->Read(key) == 1;
  // With the marker shown the switch is off, so 0 is stored and it goes on; with the marker hidden
  // 1 is stored and it goes off.
  const int value = off ? 0 : 1;
  settings->Write(key, value);
  settings->Save();
  return value;
}

void MusicManager::MusicSetting() {
  const int stored = StoreToggle(keys::kMusicSetting, xMusic);
  if (stored < 0) return;
  // Refreshes isMusicSetting from the value just stored. Background must follow it, or it would
  // act on the old flag and leave the music as it was before the tap.
  SetStartSettingMusic();
  Background();
  SetShown(xMusic, stored == 1);
}

void MusicManager::SoundSetting() {
  const int stored = StoreToggle(keys::kSoundSetting, xSound);
  if (stored < 0) return;
  // No sound is started or stopped here; the new flag counts from the next effect on.
  SetStartSettingSound();
  SetShown(xSound, stored == 1);
}

void MusicManager::VibrateSetting() {
  const int stored = StoreToggle(keys::kVibrateSetting, xVibrate);
  if (stored < 0) return;
  // Updates the flag that other scripts can consult before they vibrate; this class itself
  // vibrates only in the confirmation below.
  SetStartSettingVibrate();
  if (stored == 0) {
    // Switching vibration on gives a taste of it.
    if (auto* vibration = GetEngine().GetService<lk::Vibration>()) vibration->Vibrate();
    SetShown(xVibrate, false);
  } else {
    SetShown(xVibrate, true);
  }
}

void MusicManager::Background() {
  if (!background) return;
  // Music that is already playing is left to run on, so calling this again with the switch on does
  // not start it a second time.
  if (!isMusicSetting) {
    background->Stop();
  } else if (!background->IsPlaying()) {
    background->Play();
  }
}

void MusicManager::CanvasSetting() {
  SetShown(canvasSetting, true);
}

void MusicManager::CloseSetting() {
  SetShown(canvasSetting, false);
}

// --- Sound effects ---

void MusicManager::PlayEffect(const lk::Ref<lk::AudioSource>& source) {
  // The switch is checked only at the moment of playing, so an effect already sounding is not cut
  // off when the switch goes off.
  if (isSoundSetting && source) source->Play();
}

// The index is taken by reference, so the caller's field remembers the turn between calls. With
// five sources, index 4 plays the last one and becomes (4 + 1) % 5 = 0. While sound is off the
// index stays put.
template <std::size_t N>
void MusicManager::PlayNext(const std::array<SourceField, N>& sources, int& index) {
  if (!isSoundSetting) return;
  // An index set out of range in the scene starts the rotation over rather than reading past it.
  if (index < 0 || index >= static_cast<int>(N)) index = 0;
  // An empty source is silent but still uses up its turn, so a gap in the sources does not stall
  // the rotation.
  if (const lk::Ref<lk::AudioSource>& source = this->*sources[index]) source->Play();
  index = (index + 1) % static_cast<int>(N);
}

void MusicManager::ShotGun_Shot() {
  PlayNext(kShotGunShots, indexshot_shot);
}
void MusicManager::ShotGun_Reload() {
  PlayNext(kShotGunReloads, indexshot_reload);
}
void MusicManager::M16_Shot() {
  // The shared index fits both guns because both arrays hold five sources: an M16 shot at index 2
  // leaves 3, and an Uzi shot after it plays uzi_shot3. Arrays of different lengths would make the
  // index jump back to 0 whenever it was too large for the shorter one.
  PlayNext(kM16Shots, indexm16_reload);
}
void MusicManager::M16_Reload() {
  // A single source, so no rotation index is involved.
  PlayEffect(m16_Reload0);
}
void MusicManager::Uzi_Shot() {
  PlayNext(kUziShots, indexm16_reload);
}
void MusicManager::Uzi_Reload() {
  PlayEffect(uzi_Reload0);
}
void MusicManager::ExplosionItem() {
  PlayEffect(explosionItem);
}
void MusicManager::StartLevel() {
  PlayEffect(startLevel);
}
void MusicManager::Victory() {
  PlayEffect(victory);
}
void MusicManager::GameOver() {
  PlayEffect(gameOver);
}
void MusicManager::Button() {
  PlayNext(kButtons, indexButton);
}
void MusicManager::ButtonUpgrade() {
  PlayNext(kUpgrades, indexButtonUpgrade);
}

}  // namespace lanekeep
