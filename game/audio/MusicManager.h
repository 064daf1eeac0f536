// The player's three switches (music, sound effects, vibration), kept in the stored settings and shown on
// the settings panel; the background music and every game sound effect. Other scripts never play a shared
// sound themselves: they call the operation named for the event and the switch decides.
#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class AudioSource;
class Object;
}  // namespace lk

namespace lanekeep {

class MusicManager : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<MusicManager>& type);

  // The most recently created audio manager; null when none is alive.
  static MusicManager* Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Apply the stored switch: 0 on (marker hidden), 1 off (marker shown), anything else changes nothing.
  void SetStartSettingMusic();
  void SetStartSettingSound();
  void SetStartSettingVibrate();
  // The switch buttons of the settings panel.
  void MusicSetting();
  void SoundSetting();
  void VibrateSetting();
  // Starts or stops the music to match the music switch.
  void Background();
  // Shows the settings panel.
  void CanvasSetting();
  // Hides it again: the panel's close button.
  void CloseSetting();

  // Sound effects; each plays only while the sound switch is on.
  void ShotGun_Shot();
  void ShotGun_Reload();
  void M16_Shot();
  void M16_Reload();
  void Uzi_Shot();
  void Uzi_Reload();
  void ExplosionItem();
  void StartLevel();
  void Victory();
  void GameOver();
  void Button();
  void ButtonUpgrade();

  // The "off" markers over the switches; shown while the switch is off.
  lk::Ref<lk::Object> xMusic;
  lk::Ref<lk::Object> xSound;
  lk::Ref<lk::Object> xVibrate;
  bool isMusicSetting = false;
  bool isSoundSetting = false;
  bool isVibrateSetting = false;
  lk::Ref<lk::AudioSource> background;
  lk::Ref<lk::AudioSource> shotGun_Shot0, shotGun_Shot1, shotGun_Shot2, shotGun_Shot3, shotGun_Shot4;
  int indexshot_shot = 0;
  lk::Ref<lk::AudioSource> shotGun_Reload0, shotGun_Reload1, shotGun_Reload2, shotGun_Reload3,
      shotGun_Reload4;
  int indexshot_reload = 0;
  lk::Ref<lk::AudioSource> m16_Reload0;
  // Next M16 or Uzi shot source: the two guns share this rotation.
  int indexm16_reload = 0;
  lk::Ref<lk::AudioSource> m16_shot0, m16_shot1, m16_shot2, m16_shot3, m16_shot4;
  lk::Ref<lk::AudioSource> uzi_Reload0;
  lk::Ref<lk::AudioSource> uzi_shot0, uzi_shot1, uzi_shot2, uzi_shot3, uzi_shot4;
  lk::Ref<lk::AudioSource> explosionItem;
  lk::Ref<lk::AudioSource> startLevel;
  lk::Ref<lk::AudioSource> victory;
  lk::Ref<lk::AudioSource> gameOver;
  lk::Ref<lk::AudioSource> button0, button1, button2;
  int indexButton = 0;
  lk::Ref<lk::AudioSource> buttonUpgrade0, buttonUpgrade1, buttonUpgrade2, buttonUpgrade3, buttonUpgrade4,
      buttonUpgrade5, buttonUpgrade6;
  int indexButtonUpgrade = 0;
  lk::Ref<lk::Object> canvasSetting;

 private:
  using SourceField = lk::Ref<lk::AudioSource> MusicManager::*;

  // Plays sources[index] when sound effects are on, then moves index on to the next source.
  template <std::size_t N>
  void PlayNext(const std::array<SourceField, N>& sources, int& index);
  // Plays one source when sound effects are on.
  void PlayEffect(const lk::Ref<lk::AudioSource>& source);
  // Applies one stored switch to its flag and marker.
  void ApplySwitch(const char* key, bool& flag, const lk::Ref<lk::Object>& marker);
  // Stores the flipped switch: 0 when its marker shows it off, 1 otherwise. Returns the stored value.
  int StoreToggle(const char* key, const lk::Ref<lk::Object>& marker);
};

}  // namespace lanekeep
