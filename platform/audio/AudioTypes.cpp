/*
 * Ties the AudioSource class to its data name in the registry.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace lk {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Register<AudioSource>("AudioSource");
}

}  // namespace lk
