// The silent audio backend of runs with no window: it keeps a log of every clip started (clip, volume,
// loop, game time, source) for tests to read, and times each clip by its length so that "is playing"
// behaves as it would with real sound.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLengths.h"

namespace lk {

class Log;
struct Time;

// One start of a clip, as the recorder saw it.
struct PlayRecord {
  AudioSourceId sourceId = 0;
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  // Game time when it started (s).
  double time = 0.0;
  // The path of the source's object.
  std::string source;
};

class RecordingAudio : public AudioBackend {
 public:
  // `clock` gives the game time written into the log; `lengths` times the clips (unknown ones last
  // ClipLengths::kDefaultSeconds).
  RecordingAudio(const Time& clock, Log& log, ClipLengths lengths = {});

  void PlayClip(AudioSourceId source, const PlayRequest& request) override;
  void Stop(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  void SetVolume(AudioSourceId source, float volume) override;
  void Update(float realDelta) override;
  void Release(AudioSourceId source) override;

  // Every start so far, oldest first.
  const std::vector<PlayRecord>& Plays() const { return plays_; }
  // How many times the clip was started.
  int CountPlays(std::string_view clip) const;
  // The gain the source is playing at now; -1 when it plays nothing.
  float CurrentVolume(AudioSourceId source) const;
  // The clips playing now, one entry per source, in source order.
  std::vector<std::string> PlayingClips() const;
  void ClearLog() { plays_.clear(); }

 private:
  struct Voice {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    // Real time it has played (s) and the clip's length (s).
    double elapsed = 0.0;
    double length = 0.0;
  };
  bool Finished(const Voice& voice) const;

  const Time& clock_;
  Log& log_;
  ClipLengths lengths_;
  std::map<AudioSourceId, Voice> voices_;
  std::vector<PlayRecord> plays_;
  // Clips already reported as missing from the length table, so each is reported once.
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace lk
