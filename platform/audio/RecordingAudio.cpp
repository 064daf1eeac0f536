/*
 * Imitates playback by bookkeeping: a map holds at most one voice per source, and a list holds one
 * record per start. PlayClip writes both, and Update advances the voices by real time and drops
 * those that have ended. Stop and Release remove a voice but leave its record, so the log outlives
 * the sound.
 */
#include "platform/audio/RecordingAudio.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace lk {

namespace {

// Real time adds up frame by frame in floats; a clip counts as finished this close to its end (s).
constexpr double kEndSlack = 1e-6;

}  // namespace

RecordingAudio::RecordingAudio(const Time& clock, Log& log, ClipLengths lengths)
    : clock_(clock), log_(log), lengths_(std::move(lengths)) {}

void RecordingAudio::PlayClip(AudioSourceId source, const PlayRequest& request) {
  // Only a table that lists the sounds folder can tell a missing file from an untimed one.
  if (!lengths_.Empty() && !lengths_.Knows(request.clip) && reportedUnknown_.insert(request.clip).second) {
    log_.Warning("audio: " + request.source + ": no sound file for clip \"" + request.clip +
                 "\"; it counts as " + FormatFloat32(ClipLengths::kDefaultSeconds) + " s long");
  }
  Voice& voice = voices_[source];
  // Overwriting the voice puts elapsed back to 0, which restarts the clip and cuts off the one
  // before.
  voice = Voice{request.clip, request.volume, request.loop, 0.0, lengths_.Seconds(request.clip)};
  // The record is stamped with game time, while a voice ages by the real time given to Update, so
  // the two need not advance together.
  plays_.push_back(
      PlayRecord{source, request.clip, request.volume, request.loop, clock_.time, request.source});
}

void RecordingAudio::Stop(AudioSourceId source) {
  voices_.erase(source);
}

// A 1 s clip is finished from 0.999999 s on. The queries test this too, since a clip of zero
// length is over before the first Update can erase it.
bool RecordingAudio::Finished(const Voice& voice) const {
  return !voice.loop && voice.elapsed >= voice.length - kEndSlack;
}

bool RecordingAudio::IsPlaying(AudioSourceId source) const {
  auto it = voices_.find(source);
  return it != voices_.end() && !Finished(it->second);
}

void RecordingAudio::SetVolume(AudioSourceId source, float volume) {
  auto it = voices_.find(source);
  if (it != voices_.end()) it->second.volume = volume;
}

void RecordingAudio::Update(float realDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    it->second.elapsed += realDelta;
    // erase returns the next voice, so the walk goes on from a valid iterator.
    it = Finished(it->second) ? voices_.erase(it) : std::next(it);
  }
}

void RecordingAudio::Release(AudioSourceId source) {
  voices_.erase(source);
}

int RecordingAudio::CountPlays(std::string_view clip) const {
  int count = 0;
  for (const PlayRecord& play : plays_)
    count += play.clip == clip ? 1 : 0;
  return count;
}

float RecordingAudio::CurrentVolume(AudioSourceId source) const {
  auto it = voices_.find(source);
  return it == voices_.end() || Finished(it->second) ? -1.0f : it->second.volume;
}

std::vector<std::string> RecordingAudio::PlayingClips() const {
  std::vector<std::string> clips;
  for (const auto& [id, voice] : voices_) {
    if (!Finished(voice)) clips.push_back(voice.clip);
  }
  return clips;
}

}  // namespace lk
