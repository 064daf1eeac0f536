// What audio sources play through: a window build mixes real sound, a run with no window records what
// would have played. Every call comes from the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace lk {

// Names one audio source for the backend; 0 is never a source.
using AudioSourceId = std::uint64_t;

// One start of a clip on a source.
struct PlayRequest {
  // The sound file's base name under the sounds folder, e.g. "shotgun_shot_1" for shotgun_shot_1.wav.
  std::string clip;
  // Linear gain, 0 (silent) .. 1 (as recorded).
  float volume = 1.0f;
  // Starts over at the end instead of stopping.
  bool loop = false;
  // The path of the source's object, for log lines and the recorder.
  std::string source;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip from its beginning on the source, cutting off whatever the source was playing.
  virtual void PlayClip(AudioSourceId source, const PlayRequest& request) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  // True from PlayClip until Stop, or until a clip that does not loop has played to its end.
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  // Changes the gain of what the source is playing now (0..1).
  virtual void SetVolume(AudioSourceId source, float volume) = 0;
  // Called once per frame with the frame's real time (s): sound plays on in real time, whatever the
  // game's time scale.
  virtual void Update(float realDelta) = 0;
  // The source is gone: stop it and forget it.
  virtual void Release(AudioSourceId source) = 0;
};

}  // namespace lk
