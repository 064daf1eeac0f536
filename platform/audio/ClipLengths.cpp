/*
 * Works out how long sounds last by walking the chunks of WAV files, and answers lookups by clip
 * name from a map. ReadWavFolder passes each file's bytes to WavSeconds and stores the result; a
 * file that fails is logged and not stored, so Seconds falls back to the default for it. The
 * format chunk must come before the data chunk, because the length is the data size divided by its
 * frame size and sample rate.
 */
#include "platform/audio/ClipLengths.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/FileLayer.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace lk {

namespace {

// WAV fields are little-endian whatever the machine.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Starts at the highest byte: 44 AC 00 00 in the file becomes 0xAC44, which is 44100. Bounds are
  // not checked here, so the caller must know that four bytes exist.
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

struct WavFormat {
  std::uint32_t sampleRate = 0;
  // Bytes of one sample frame, all channels together.
  std::uint16_t blockAlign = 0;
};

}  // namespace

float ClipLengths::Seconds(std::string_view clip) const {
  auto it = seconds_.find(clip);
  return it == seconds_.end() ? kDefaultSeconds : it->second;
}

std::optional<float> ClipLengths::WavSeconds(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  // Chunks follow one another: a 4-byte id, a 4-byte size, the data padded to an even size.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    // Widened to 64 bits so that adding the padding byte below cannot wrap the sum.
    const std::uint64_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      // A cut-off format chunk ends the walk, so the error comes from the lines after the loop.
      if (size < 16 || body + 16 > bytes.size()) break;
      // PCM, IEEE float and the extensible header hold whole sample frames; compressed formats do not.
      const std::uint16_t tag = ReadU16(bytes, body);
      if (tag != 1 && tag != 3 && tag != 0xfffe) {
        error = "not PCM (format " + std::to_string(tag) + ")";
        return std::nullopt;
      }
      format = WavFormat{ReadU32(bytes, body + 4), ReadU16(bytes, body + 12)};
      if (format->sampleRate == 0 || format->blockAlign == 0) {
        error = "the format chunk has no sample rate or frame size";
        return std::nullopt;
      }
    } else if (id == "data") {
      if (!format) {
        error = "the data chunk comes before the format chunk";
        return std::nullopt;
      }
      // A truncated file plays what it holds.
      const std::uint64_t held = std::min<std::uint64_t>(size, bytes.size() - body);
      // The integer division drops a partial last frame: 176403 bytes at 4 bytes a frame are 44100
      // frames, or 1 s at 44100 Hz.
      return static_cast<float>(static_cast<double>(held / format->blockAlign) / format->sampleRate);
    }
    // An odd size skips one more byte: a 5-byte chunk whose data starts at 20 is followed by a
    // chunk at 26.
    at = body + static_cast<std::size_t>(size + (size & 1));
  }
  error = format ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

ClipLengths ClipLengths::ReadWavFolder(FileLayer& files, const std::filesystem::path& dir, Log& log) {
  ClipLengths lengths;
  for (const std::string& name : files.ListFiles(dir, ".wav")) {
    const std::filesystem::path path = dir / name;
    const std::optional<std::string> bytes = files.ReadFile(path);
    // This text stands only when the read fails; WavSeconds sets its own on each of its failures.
    std::string error = "cannot be read";
    std::optional<float> seconds;
    if (bytes) seconds = WavSeconds(*bytes, error);
    if (!seconds) {
      log.Warning("audio: " + path.string() + ": " + error + "; its clip counts as " +
                  FormatFloat32(kDefaultSeconds) + " s long");
      continue;
    }
    lengths.Set(std::filesystem::path(name).stem().string(), *seconds);
  }
  return lengths;
}

}  // namespace lk
