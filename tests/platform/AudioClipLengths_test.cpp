/*
 * Checks that clip lengths in seconds are worked out correctly from the bytes of WAV files. The
 * files are built in memory from a short description of their shape, then passed whole, cut or
 * altered to the parser. A last test writes some to a temporary folder and reads them back through
 * the file layer, with a broken file and a text file beside them. The tests share no state.
 */
#include "platform/audio/ClipLengths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk::test {
namespace {

// WAV numbers are little-endian. Shifting the bytes out lowest first gives that order on any
// machine.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

// The tests fill this by position, so the order of the fields matters.
struct WavShape {
  std::uint32_t sampleRate = 44100;
  std::uint16_t channels = 1;
  std::uint16_t bitsPerSample = 16;
  std::uint32_t frames = 0;
  // An odd-sized chunk before the data, as tools add for names and dates.
  bool extraChunk = false;
  // Bytes cut off the end of the file.
  std::uint32_t truncate = 0;
};

std::string MakeWav(const WavShape& shape) {
  // Bytes of one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
  const std::uint16_t blockAlign = shape.channels * shape.bitsPerSample / 8;
  const std::uint32_t dataSize = shape.frames * blockAlign;
  std::string body = "WAVE";
  body += "fmt ";
  PutU32(body, 16);
  PutU16(body, 1);  // PCM
  PutU16(body, shape.channels);
  PutU32(body, shape.sampleRate);
  PutU32(body, shape.sampleRate * blockAlign);
  PutU16(body, blockAlign);
  PutU16(body, shape.bitsPerSample);
  if (shape.extraChunk) {
    body += "LIST";
    // The size field says 5 though 6 bytes follow, since the pad byte is not counted. A reader
    // that does not skip it looks for the next chunk one byte too early.
    PutU32(body, 5);
    body += std::string("abcde") + '\0';  // padded to an even size
  }
  body += "data";
  PutU32(body, dataSize);
  body += std::string(dataSize, '\0');
  std::string file = "RIFF";
  // The RIFF size leaves out the 8 bytes of the tag and of the size itself.
  PutU32(file, static_cast<std::uint32_t>(body.size()));
  file += body;
  // Cut after the sizes are written, so the header promises more than the file holds. The cut must
  // not exceed the file size, or the unsigned subtraction wraps round.
  file.resize(file.size() - shape.truncate);
  return file;
}

TEST(ClipLengthsTest, TimesPcmWavFilesFromTheirHeaders) {
  struct Case {
    const char* what;
    WavShape shape;
    float seconds;
  };
  // Seconds are frames / sample rate. In the last case 2000 bytes of data lose 1000, and the 500
  // frames left at 1000 Hz last 0.5 s: the bytes present count, not the size promised.
  const Case cases[] = {
      {"mono 16-bit", {44100, 1, 16, 22050}, 0.5f},
      {"stereo 16-bit", {44100, 2, 16, 88200}, 2.0f},
      {"8-bit at 8 kHz", {8000, 1, 8, 2000}, 0.25f},
      {"a chunk before the data", {44100, 1, 16, 4410, true}, 0.1f},
      {"cut short", {1000, 1, 16, 1000, false, 1000}, 0.5f},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<float> seconds = ClipLengths::WavSeconds(MakeWav(c.shape), error);
    ASSERT_TRUE(seconds.has_value()) << c.what << ": " << error;
    EXPECT_NEAR(*seconds, c.seconds, 1e-6) << c.what;
  }
}

TEST(ClipLengthsTest, RefusesWhatIsNoWavFile) {
  const std::string wav = MakeWav({44100, 1, 16, 100});
  std::string compressed = wav;
  // The format tag follows 12 bytes of RIFF header and 8 of chunk header.
  compressed[20] = 2;  // the format tag of MS ADPCM
  // The first 12 bytes are the RIFF header alone; 36 adds the whole format chunk and stops before
  // the data chunk.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a RIFF/WAVE file"},           {"OggS and more bytes", "not a RIFF/WAVE file"},
      {wav.substr(0, 12), "no format chunk"}, {wav.substr(0, 36), "no data chunk"},
      {compressed, "not PCM (format 2)"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(ClipLengths::WavSeconds(bytes, error).has_value()) << reason;
    EXPECT_EQ(error, reason);
  }
}

TEST(ClipLengthsTest, ReadsAFolderAndReportsBrokenFilesByName) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("lanekeep-cliplengths-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  write("click_1.wav", MakeWav({44100, 1, 16, 3528}));
  // Has the right marks at its start, so it fails only when its chunks are looked for.
  write("broken.wav", "RIFF....WAVEjunk");
  write("notes.txt", "not a sound");

  Log log;
  log.SetCapture(true);
  log.SetSink([](LogLevel, std::string_view) {});
  NativeFileLayer files;
  const ClipLengths lengths = ClipLengths::ReadWavFolder(files, dir, log);
  EXPECT_NEAR(lengths.Seconds("click_1"), 0.08f, 1e-6);
  EXPECT_FALSE(lengths.Knows("broken"));
  EXPECT_FALSE(lengths.Knows("notes"));
  EXPECT_FLOAT_EQ(lengths.Seconds("broken"), ClipLengths::kDefaultSeconds);
  EXPECT_TRUE(log.Contains((dir / "broken.wav").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lk::test
