// Registers the audio component types with the engine's type registry, under their data names.
#pragma once

namespace lk {

class TypeRegistry;

// "AudioSource".
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace lk
