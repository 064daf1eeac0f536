/*
 * Registers the two audio components with the type registry, each under a name equal to its class
 * name.
 */
#include "game/audio/GameAudioTypes.h"

#include "game/audio/MusicManager.h"
#include "game/audio/MusicManagerGamePlay.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterGameAudioTypes(lk::TypeRegistry& types) {
  types.Register<MusicManager>("MusicManager");
  types.Register<MusicManagerGamePlay>("MusicManagerGamePlay");
}

}  // namespace lanekeep
