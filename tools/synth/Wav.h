// The sound files we write: RIFF WAVE, 16-bit PCM, one channel, kSampleRate samples per second.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lk::synth {

// The whole file: a 44-byte header, then one little-endian 16-bit sample per input sample (clamped to
// -1..1 and rounded to the nearest step).
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);

// Writes EncodeWav(samples) to `path` through a temporary file, so a build stopped half-way never
// leaves a truncated sound behind. Throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples);

}  // namespace lk::synth
