// Registers the game's audio scripts: the audio manager and the in-level click player.
#pragma once

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

void RegisterGameAudioTypes(lk::TypeRegistry& types);

}  // namespace lanekeep
