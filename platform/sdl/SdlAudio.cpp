/*
 * Plays clips through two maps that carry the state: clip name to decoded chunk, and source to
 * channel number. PlayClip joins them, while Stop, IsPlaying, SetVolume and Release only look a
 * channel up and leave a source without one alone. LoadSome fills the chunk map ahead of time
 * through the same Chunk call that PlayClip uses, so a clip is decoded by whichever asks first.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/sdl/AssetName.h"

namespace lk {

namespace {

// The sounds are 44.1 kHz; a short buffer keeps shots in step with the picture.
constexpr int kFrequency = 44100;
// At 44100 samples a second, 1024 samples last about 23 ms.
constexpr int kChunkSamples = 1024;

// NaN and infinities count as silence, since clamping lets NaN through and rounding it gives no
// defined number. With the mixer's maximum of 128, a volume of 0.5 becomes 64.
int MixVolume(float volume) {
  return static_cast<int>(
      std::lround(std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(FileLayer& files, std::filesystem::path soundsDir, Log& log)
    : files_(files), soundsDir_(std::move(soundsDir)), log_(log) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(FileLayer& files, std::filesystem::path soundsDir, Log& log,
                                         std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    *error = Mix_GetError();
    // No object exists yet whose destructor would undo the subsystem's start, so it is undone
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Channels are handed out to sources as they first play.
  Mix_AllocateChannels(0);
  return std::unique_ptr<SdlAudio>(new SdlAudio(files, std::move(soundsDir), log));
}

SdlAudio::~SdlAudio() {
  // Channels stop before their chunks are freed, and the chunks go while the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  // A null stored by an earlier failure is returned here too, which keeps the file from being read
  // and the warning logged again.
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const std::filesystem::path file = soundsDir_ / (clip + ".wav");
  if (!IsPlainAssetName(clip)) {
    log_.Warning("sound clip \"" + clip + "\" is not a plain clip name; it does not play");
  } else if (std::optional<std::string> data = files_.ReadFile(file)) {
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    // The mixer copies the samples out, so the bytes may go after loading.
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
      log_.Warning("sound clip \"" + clip + "\": " + file.string() + " is not a readable sound (" +
                   Mix_GetError() + ")");
  } else {
    log_.Warning("sound clip \"" + clip + "\": cannot read " + file.string());
  }
  chunks_[clip] = chunk;
  return chunk;
}

bool SdlAudio::LoadSome(double micros) {
  if (!listed_) {
    listed_ = true;
    for (const std::string& file : files_.ListFiles(soundsDir_, ".wav"))
      toLoad_.push_back(std::filesystem::path(file).stem().string());
    // Reversed so that taking from the back follows the listed order: a, b, c is stored as c, b,
    // a.
    std::reverse(toLoad_.begin(), toLoad_.end());
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  while (!toLoad_.empty()) {
    const std::string clip = std::move(toLoad_.back());
    toLoad_.pop_back();
    Chunk(clip);
    // The time is checked only after a whole clip, so a long one can overrun the budget.
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMicro >= micros) break;
  }
  return !toLoad_.empty();
}

int SdlAudio::ChannelOf(AudioSourceId source) {
  auto it = channels_.find(source);
  if (it != channels_.end()) return it->second;
  int channel = 0;
  // Released channels are reused before the mixer grows: with sources on 0 and 1, releasing the
  // first gives the next newcomer 0, and the count stays 2.
  if (!freeChannels_.empty()) {
    channel = freeChannels_.back();
    freeChannels_.pop_back();
  } else {
    channel = channelCount_++;
    Mix_AllocateChannels(channelCount_);
  }
  channels_[source] = channel;
  return channel;
}

void SdlAudio::PlayClip(AudioSourceId source, const PlayRequest& request) {
  const int channel = ChannelOf(source);
  // Halting comes before the lookup, so a clip that fails to load still silences the source's
  // previous sound.
  Mix_HaltChannel(channel);
  Mix_Chunk* chunk = Chunk(request.clip);
  if (!chunk) return;
  // Set before playing, because the channel keeps the volume of its last use, perhaps by another
  // source.
  Mix_Volume(channel, MixVolume(request.volume));
  if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0)
    log_.Warning("sound clip \"" + request.clip + "\" cannot play on " + request.source + ": " +
                 Mix_GetError());
}

void SdlAudio::Stop(AudioSourceId source) {
  auto it = channels_.find(source);
  if (it != channels_.end()) Mix_HaltChannel(it->second);
}

bool SdlAudio::IsPlaying(AudioSourceId source) const {
  auto it = channels_.find(source);
  return it != channels_.end() && Mix_Playing(it->second) != 0;
}

void SdlAudio::SetVolume(AudioSourceId source, float volume) {
  auto it = channels_.find(source);
  if (it != channels_.end()) Mix_Volume(it->second, MixVolume(volume));
}

void SdlAudio::Release(AudioSourceId source) {
  auto it = channels_.find(source);
  if (it == channels_.end()) return;
  // Halted before it goes on the free list, so that the old sound does not run on under the
  // channel's next owner.
  Mix_HaltChannel(it->second);
  freeChannels_.push_back(it->second);
  channels_.erase(it);
}

}  // namespace lk
