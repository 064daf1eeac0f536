// The tags the scripts compare, each spelt once. The level designer gives scene objects these tags; the
// contact handlers, the pools that take objects back by tag, the content checker and the autoplayer all
// read them from here.
#pragma once

namespace lanekeep::tags {

// Impact blasts of the turret's guns: the shotgun, the Uzi and the M16.
inline constexpr const char* kBlastShotgun = "bum";
inline constexpr const char* kBlastUzi = "bum2";
inline constexpr const char* kBlastM16 = "bum3";
// Blasts of the thrown items: the bomb, the fire bottle and the freezer.
inline constexpr const char* kBlastBoom = "bumboom";
inline constexpr const char* kBlastFire = "bumfire";
inline constexpr const char* kBlastTulanh = "itemtulanh";

// Muzzle flashes of the shotgun, the Uzi and the M16.
inline constexpr const char* kFlashShotgun = "ex1";
inline constexpr const char* kFlashUzi = "ex2";
inline constexpr const char* kFlashM16 = "ex3";

// Bullets of the Uzi and the M16; a shotgun bullet carries any other tag.
inline constexpr const char* kBulletUzi = "gun2";
inline constexpr const char* kBulletM16 = "gun3";

// Enemy kinds with gear: the gun enemies, the shield bearers, the hat wearers, and the witch's effects.
inline constexpr const char* kEnemyGun = "sung";
inline constexpr const char* kEnemyShield = "khien";
inline constexpr const char* kEnemyHat = "emnemy4";
inline constexpr const char* kWitch = "phuthuy";

// A dropped heart (a dropped coin carries any other tag).
inline constexpr const char* kDropHeart = "heath";
// A wave member that is a gift, which takes no spawn point.
inline constexpr const char* kGift = "gift";

// Singletons found by tag: the turret, the gun head that sounds the reloads, the level manager that holds
// the reveal objects, the audio manager.
inline constexpr const char* kTurret = "canontype";
inline constexpr const char* kGunHead = "head";
inline constexpr const char* kManager = "manager";
inline constexpr const char* kMusicManager = "musicmanager";

}  // namespace lanekeep::tags
