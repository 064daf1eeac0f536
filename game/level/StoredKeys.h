// The names of the 30 stored-settings keys the game uses (all progress and settings live there), and the
// key initialisations run at the fixed moments the keys are first created.
#pragma once

namespace lk {
class Settings;
}

namespace lanekeep::keys {

// Progress.
inline constexpr const char* kCoinSum = "coinsum";
// The coins of a first launch, given when the menu starts and "coinsum" does not exist yet.
inline constexpr int kFirstCoins = 3000;
inline constexpr const char* kOpenLevel = "openlevel";
inline constexpr const char* kIntro = "intro";

// Stock of consumables and gun ammunition.
inline constexpr const char* kCountBoom = "countboom";
inline constexpr const char* kCountFire = "countfire";
inline constexpr const char* kCountTulanh = "counttulanh";
inline constexpr const char* kCountGun2 = "countgun2";
inline constexpr const char* kCountGun3 = "countgun3";

// Purchase keys: 1 once bought in the shop.
inline constexpr const char* kUziUnlock = "uziunlock";
inline constexpr const char* kM16Unlock = "m16unlock";
inline constexpr const char* kBoomUnlock = "boomunlock";
inline constexpr const char* kFireUnlock = "fireunlock";
inline constexpr const char* kTulanhUnlock = "tulanhunlock";

// Availability keys: 1 once usable in levels, bought or won from a gift.
inline constexpr const char* kGun2 = "gun2";
inline constexpr const char* kGun3 = "gun3";
inline constexpr const char* kBoom = "boom";
inline constexpr const char* kFire = "fire";
inline constexpr const char* kTulanh = "tulanh";

// Upgrade levels and the shotgun clip level.
inline constexpr const char* kUpgradeShotgun = "upgradeshotgun";
inline constexpr const char* kUpgradeUzi = "upgradeuzi";
inline constexpr const char* kUpgradeM16 = "upgradem16";
inline constexpr const char* kUpgradeBoom = "upgradeboom";
inline constexpr const char* kUpgradeFire = "upgradefire";
inline constexpr const char* kUpgradeTulanh = "upgradetulanh";
inline constexpr const char* kCountBigClip = "countbigclip";

// The bomb tutorial hand: 0 not yet shown, 1 showing, 2 done.
inline constexpr const char* kBantay = "bantay";

// Player settings: 0 on, 1 off.
inline constexpr const char* kMusicSetting = "musicsetting";
inline constexpr const char* kSoundSetting = "soundsetting";
inline constexpr const char* kVibrateSetting = "vibratesetting";
// 1 = the banner advertisement is not shown.
inline constexpr const char* kRemoveAD = "RemoveAD";

// Every key above, in the order listed.
inline constexpr const char* kAll[] = {
    kCoinSum,        kOpenLevel,  kIntro,        kCountBoom,    kCountFire,      kCountTulanh,
    kCountGun2,      kCountGun3,  kUziUnlock,    kM16Unlock,    kBoomUnlock,     kFireUnlock,
    kTulanhUnlock,   kGun2,       kGun3,         kBoom,         kFire,           kTulanh,
    kUpgradeShotgun, kUpgradeUzi, kUpgradeM16,   kUpgradeBoom,  kUpgradeFire,    kUpgradeTulanh,
    kCountBigClip,   kBantay,     kMusicSetting, kSoundSetting, kVibrateSetting, kRemoveAD};

// When the audio manager starts: the three switches are created as 0 (on) where missing.
void InitAudioKeys(lk::Settings& settings);

}  // namespace lanekeep::keys
