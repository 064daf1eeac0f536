// A sound player on an object: plays one clip at the designer's volume, once or looping, through the
// engine's audio service. Deactivating the object stops the sound.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioBackend.h"

namespace lk {

class AudioSystem;

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  // The sound file's base name under the sounds folder ("shotgun_shot_1" plays shotgun_shot_1.wav).
  std::string clip;
  // Linear gain, 0..1; values outside are clamped when played.
  float volume = 1.0f;
  bool loop = false;
  // Plays each time the source comes alive (scene load, activation). Off by default, so that a sound
  // plays only when a script asks for it.
  bool playOnAwake = false;

  // Starts the clip from its beginning, cutting off what this source was playing. Refused with a log
  // line when the source is not live (inactive object or disabled component) or has no clip.
  void Play();
  void Stop();
  // True while the clip plays: until Stop, deactivation, or the end of a clip that does not loop.
  bool IsPlaying() const;
  // Sets the volume field (clamped to 0..1) and the gain of what plays now.
  void SetVolume(float value);

  // The backend's name for this source; 0 until it first plays.
  AudioSourceId SourceId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* System() const;

  AudioSourceId id_ = 0;
  // The missing audio service is reported once per source.
  bool reportedNoService_ = false;
};

}  // namespace lk
