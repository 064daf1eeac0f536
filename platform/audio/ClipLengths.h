// How long each sound clip lasts, so that a backend with no real mixer knows when a clip that does not
// loop has finished. Built by the app from the WAV headers of the sounds folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

class FileLayer;
class Log;

class ClipLengths {
 public:
  // The length of a clip nobody told us about (s).
  static constexpr float kDefaultSeconds = 1.0f;

  // Seconds of the clip, or kDefaultSeconds when it is unknown.
  float Seconds(std::string_view clip) const;
  bool Knows(std::string_view clip) const { return seconds_.find(clip) != seconds_.end(); }
  bool Empty() const { return seconds_.empty(); }
  void Set(std::string clip, float seconds) { seconds_[std::move(clip)] = seconds; }

  // Reads the header of every .wav file in the folder through the file layer; a clip is named by the
  // file's base name. A file that is not a PCM WAV is reported (file named) and left out.
  static ClipLengths ReadWavFolder(FileLayer& files, const std::filesystem::path& dir, Log& log);

  // The playing time of a RIFF/WAVE file's bytes (s); nothing, with the reason, when the bytes are not a
  // WAV file we can time.
  static std::optional<float> WavSeconds(std::string_view bytes, std::string& error);

 private:
  std::map<std::string, float, std::less<>> seconds_;
};

}  // namespace lk
