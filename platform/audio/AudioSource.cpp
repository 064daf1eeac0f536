/*
 * Turns the fields and script calls of a sound component into requests to the audio backend, which
 * it reaches through the engine's audio service, looked up anew on each call. The first Play that
 * finds a service takes an id; until then the id is 0 and stop, volume and release requests are
 * not sent. Enabling may start the clip, disabling stops it and destruction releases the id.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace lk {

namespace {

// A gain outside 0..1 (or not a number at all) from data or a script is brought back into range.
float ClampVolume(float value) {
  // The test is written so that NaN fails it and gives 0, since std::min alone would return the
  // NaN; 1.5 gives 1.
  return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
  t.Method("SetVolume", &AudioSource::SetVolume);
}

AudioSystem* AudioSource::System() const {
  return GetEngine().GetService<AudioSystem>();
}

void AudioSource::Play() {
  Log& log = GetEngine().GetLog();
  if (!IsLive()) {
    log.Warning("audio: " + GetObject().Path() + ": Play refused: the source is not active");
    return;
  }
  if (clip.empty()) {
    log.Warning("audio: " + GetObject().Path() + ": Play refused: the source has no clip");
    return;
  }
  AudioSystem* system = System();
  if (!system) {
    if (!reportedNoService_)
      log.Warning("audio: " + GetObject().Path() + ": no audio service; nothing plays");
    reportedNoService_ = true;
    return;
  }
  // The id is kept for later plays, so a replay reaches the backend as the same source.
  if (id_ == 0) id_ = system->NewSourceId();
  // The field is public and filled from data, so it can hold a value that never went through
  // SetVolume.
  volume = ClampVolume(volume);
  system->Backend().PlayClip(id_, PlayRequest{clip, volume, loop, GetObject().Path()});
  if (GetEngine().Tracing()) GetEngine().Trace("audio play " + clip + " on " + GetObject().Path());
}

void AudioSource::Stop() {
  AudioSystem* system = System();
  if (system && id_ != 0) system->Backend().Stop(id_);
}

bool AudioSource::IsPlaying() const {
  AudioSystem* system = System();
  return system && id_ != 0 && system->Backend().IsPlaying(id_);
}

void AudioSource::SetVolume(float value) {
  // Stored even when no service or id exists, so that a later Play starts at this gain.
  volume = ClampVolume(value);
  AudioSystem* system = System();
  if (system && id_ != 0) system->Backend().SetVolume(id_, volume);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  AudioSystem* system = System();
  if (system && id_ != 0) system->Backend().Release(id_);
}

}  // namespace lk
