/*
 * Creates the two audio switches and the vibration switch in one loop over InitKey.
 */
#include "game/level/StoredKeys.h"

#include "platform/Settings.h"

namespace lanekeep::keys {

void InitAudioKeys(lk::Settings& settings) {
  for (const char* key : {kMusicSetting, kSoundSetting, kVibrateSetting})
    settings.InitKey(key, 0);
}

}  // namespace lanekeep::keys
