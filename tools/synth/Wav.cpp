// See Wav.h.
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/synth/Recipe.h"

namespace lk::synth {

namespace {

// Builds the whole file image in memory, writes it beside the target, then renames it into place.
// The Put helpers append low byte first, so the output does not depend on the machine's byte
// order.
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

// The array type admits only four-character literals; their terminator is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
  auto dataBytes = static_cast<uint32_t>(samples.size() * kBlockAlign);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Leaves out the tag and this field, 44 - 8 = 36: three samples give 6 data bytes and 42 here.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // size of the format chunk
  Put16(out, 1);   // PCM
  Put16(out, kChannels);
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * kBlockAlign);  // bytes per second
  Put16(out, kBlockAlign);
  Put16(out, kBitsPerSample);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float sample : samples) {
    // 32767 keeps +1.0 within int16_t; -1.0 becomes -32767, and 0.5 (16383.5) rounds to 16384.
    double scaled = std::round(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(scaled)));
  }
  return out;
}

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::vector<uint8_t> bytes = EncodeWav(samples);
  std::filesystem::path temporary = path;
  // Appended to the full name, so the file shares the target's directory and the rename stays
  // within it.
  temporary += ".part";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out a failed open or buffered write before the target is replaced.
    if (!out.flush()) throw std::runtime_error(temporary.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw std::runtime_error(path.string() + ": cannot be written: " + error.message());
}

}  // namespace lk::synth
