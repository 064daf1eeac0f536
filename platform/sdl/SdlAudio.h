// The audio sources' sound through SDL_mixer: every clip is loaded once (NAME.wav in the sounds folder,
// through the file layer) and every source plays on a mixer channel of its own, so that a source cuts off
// only its own sound. A clip that cannot be loaded is reported once and does not play (the source is then
// not playing).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace lk {

class FileLayer;
class Log;

class SdlAudio : public AudioBackend {
 public:
  // Opens the audio device (SDL's audio subsystem and the mixer); null with `error` set when there is
  // none. SDL itself must be set up already (SdlWindow does it).
  static std::unique_ptr<SdlAudio> Open(FileLayer& files, std::filesystem::path soundsDir, Log& log,
                                        std::string* error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayClip(AudioSourceId source, const PlayRequest& request) override;
  void Stop(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  void SetVolume(AudioSourceId source, float volume) override;
  // The mixer plays on its own in real time; nothing to do per frame.
  void Update(float /*realDelta*/) override {}
  void Release(AudioSourceId source) override;

  // Reads and converts the clips of the sounds folder not loaded yet, for about `micros` µs (at least
  // one clip); true while some wait. A window's loading step runs it, so that no sound is read and
  // converted in the frame that first plays it.
  bool LoadSome(double micros);

 private:
  SdlAudio(FileLayer& files, std::filesystem::path soundsDir, Log& log);

  // The clip's sound; null when it cannot be loaded.
  Mix_Chunk* Chunk(const std::string& clip);
  // The source's channel, given one when it has none.
  int ChannelOf(AudioSourceId source);

  FileLayer& files_;
  std::filesystem::path soundsDir_;
  Log& log_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  // The clips of the folder still to load, last first; listed at the first LoadSome.
  std::vector<std::string> toLoad_;
  bool listed_ = false;
  std::unordered_map<AudioSourceId, int> channels_;
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
};

}  // namespace lk
