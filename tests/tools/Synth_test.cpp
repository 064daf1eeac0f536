// Tests of the sound synthesiser: the files it writes, the game's own recipes (every sound present,
// the music loop seamless, no effect louder than the music), refusal of bad recipes, determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/synth/Levels.h"
#include "tools/synth/RecipeReader.h"
#include "tools/synth/SoundSet.h"
#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace lk::synth {
namespace {

using nlohmann::json;

// A small valid recipe set: one tune and one effect, to be broken one field at a time.
json SmallRecipes() {
  // The tests lean on these numbers. Four beats at tempo 120 make a loop of 2 s, and the four
  // notes with step 1 fill it exactly. The tune's peak of 0.8 leaves room above the effect's 0.5.
  return json::parse(R"({
    "music": {
      "name": "tune", "for": "test", "peak": 0.8, "tempo": 120, "beats_per_bar": 4, "bars": 1,
      "instruments": { "beep": { "layers": [ { "wave": "sine", "envelope": { "decay": 0.1, "release": 0.05 } } ] } },
      "tracks": [ { "instrument": "beep", "step": 1, "notes": "C4 E4 G4 C5" } ]
    },
    "effects": [
      { "name": "zap", "for": "test", "duration": 0.25, "peak": 0.5,
        "layers": [ { "wave": "square", "freq": 440, "envelope": { "decay": 0.05, "release": 0.02 } },
                    { "wave": "noise", "gain": 0.3, "envelope": { "decay": 0.02 } } ] }
    ]
  })");
}

// Nothing is opened here: "test.json" is only the name that the reader puts into its error
// messages, and the refusal tests look for it there.
RecipeBook Read(const json& data) {
  return RecipeReader("test.json").Read(data);
}

// Samples start after the 44-byte header, two bytes each with the low byte first. Sample 3 is in
// bytes 50 and 51; the bytes 0x01 0x80 join to 0x8001, which the cast turns into -32767.
int16_t SampleAt(const std::vector<uint8_t>& bytes, size_t index) {
  size_t at = 44 + 2 * index;
  return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The top byte is widened before its shift because a plain byte is promoted to a signed int, and
// 128 or more shifted by 24 would run into the sign bit.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Low byte first: 0x44 0xAC reads as 0xAC44, which is 44100.
uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Chunk names are exactly four bytes with no terminator, so a short one is padded: "fmt " keeps
// its space.
std::string Tag(const std::vector<uint8_t>& bytes, size_t at) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

TEST(SynthWav, HeaderDescribesMonoSixteenBitPcmAndLengthMatchesTheDuration) {
  // 0.0123 s is 542.43 samples, so this case shows that the length is rounded to 542; the other
  // two come out whole.
  for (double duration : {0.25, 0.0123, 1.0}) {
    SCOPED_TRACE(duration);
    json data = SmallRecipes();
    data["effects"][0]["duration"] = duration;
    // The shortest duration, 0.0123 s, is less than the square layer's release of 0.02 s, so
    // releases are set to zero. The noise layer has no such field until the assignment adds it.
    data["effects"][0]["layers"][0]["envelope"]["release"] = 0.0;
    data["effects"][0]["layers"][1]["envelope"]["release"] = 0.0;
    RecipeBook book = Read(data);
    std::vector<float> samples = Synth::RenderEffect(book.effects[0], book.effects[0].variants[0]);
    auto expected = static_cast<uint32_t>(std::llround(duration * 44100));
    ASSERT_EQ(samples.size(), expected);

    std::vector<uint8_t> bytes = EncodeWav(samples);
    ASSERT_EQ(bytes.size(), 44 + 2 * expected);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and itself, 8 bytes in all, hence 36 and not 44 plus
    // the data.
    EXPECT_EQ(U32(bytes, 4), 36 + 2 * expected);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1u);  // PCM
    EXPECT_EQ(U16(bytes, 22), 1u);  // mono
    EXPECT_EQ(U32(bytes, 24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes.
    EXPECT_EQ(U32(bytes, 28), 88200u);
    EXPECT_EQ(U16(bytes, 32), 2u);
    EXPECT_EQ(U16(bytes, 34), 16u);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 2 * expected);
  }
}

TEST(SynthWav, SamplesAreRoundedAndClampedAndTheFileHoldsExactlyTheEncoding) {
  std::vector<float> samples{0.0f, 1.0f, -1.0f, 0.5f, 1.5f, -2.0f};
  std::vector<uint8_t> bytes = EncodeWav(samples);
  // Full scale is 32767 on both sides, so -1 gives -32767 and never -32768. 0.5 is 16383.5 and
  // rounds away from zero to 16384; 1.5 and -2 are clamped.
  std::vector<int16_t> expected{0, 32767, -32767, 16384, 32767, -32767};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(SampleAt(bytes, i), expected[i]) << "sample " << i;

  auto dir = std::filesystem::temp_directory_path() / "lanekeep_synth_test";
  // Clears what an interrupted run may have left, so that the checks below see only files of this
  // run.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  WriteWav(dir / "x.wav", samples);
  std::ifstream in(dir / "x.wav", std::ios::binary);
  std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, bytes);
  // No partial file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir / "x.wav.part"));
  std::filesystem::remove_all(dir);
}

// The game's own recipes, rendered once for all the tests that look at them.
class GameSounds : public ::testing::Test {
 protected:
  // GoogleTest calls this once for the suite but builds a new fixture object for each test, so the
  // results are static. The book must be read before the set is rendered from it. The tests share
  // both and must only read them.
  static void SetUpTestSuite() {
    book_ = new RecipeBook(RecipeReader::ReadFile(LANEKEEP_SYNTH_RECIPES));
    set_ = new SoundSet(SoundSet::Render(*book_));
  }
  static void TearDownTestSuite() {
    delete set_;
    delete book_;
  }

  static RecipeBook* book_;
  static SoundSet* set_;
};

RecipeBook* GameSounds::book_ = nullptr;
SoundSet* GameSounds::set_ = nullptr;

TEST_F(GameSounds, EverySoundTheGamePlaysIsMade) {
  // The set keeps the music apart from the effects, so its name is put in by hand.
  std::set<std::string> made{set_->Music().name};
  for (const Sound& effect : set_->Effects())
    made.insert(effect.name);
  std::vector<std::string> needed{"music",      "explosion",  "level_start", "victory", "game_over",
                                  "m16_reload", "uzi_reload", "step",        "attack"};
  // Five takes of each of these four sounds, numbered from 1, as in "m16_shot_3". The check goes
  // one way: a sound made but not listed here does not fail the test.
  for (int i = 1; i <= 5; ++i) {
    for (const char* rotation : {"shotgun_shot_", "shotgun_reload_", "m16_shot_", "uzi_shot_"}) {
      needed.push_back(rotation + std::to_string(i));
    }
  }
  for (int i = 1; i <= 3; ++i)
    needed.push_back("click_" + std::to_string(i));
  for (int i = 1; i <= 7; ++i)
    needed.push_back("upgrade_" + std::to_string(i));
  for (const std::string& name : needed)
    EXPECT_TRUE(made.count(name)) << name << ".wav is not made";
}

TEST_F(GameSounds, EachEffectLastsItsDurationAndStartsAndEndsAtSilence) {
  // The set holds its effects as one flat list, recipe by recipe and take by take, so the index
  // runs on across recipes. If the first recipe has five takes, they are 0 to 4 and the second
  // recipe starts at 5.
  size_t index = 0;
  for (const EffectRecipe& recipe : book_->effects) {
    for (size_t v = 0; v < recipe.variants.size(); ++v, ++index) {
      const Sound& sound = set_->Effects()[index];
      SCOPED_TRACE(sound.name);
      // A wrong length ends the test here, before the first and last samples are read.
      ASSERT_EQ(sound.samples.size(), static_cast<size_t>(std::llround(recipe.duration * 44100)));
      // The tolerance is about three steps of a 16-bit sample (0.0001 * 32767 = 3.3).
      EXPECT_NEAR(sound.samples.front(), 0.0f, 1e-4f);
      EXPECT_NEAR(sound.samples.back(), 0.0f, 1e-4f);
    }
  }
}

// Played over and over, the step from the last sample back to the first must be no bigger than the
// music's ordinary steps from one sample to the next; a cut-off note would show as a jump here.
double SeamJumpOverTypicalStep(const std::vector<float>& loop) {
  // The typical step is the root mean square of all steps inside the loop, so the result does not
  // depend on loudness. For 0, 1, 0, -1 each step is 1 in size and so is the seam, giving 1. The
  // loop needs two samples or more and must not be constant, or the division has no meaning.
  double sum = 0.0;
  for (size_t i = 1; i < loop.size(); ++i)
    sum += std::pow(loop[i] - loop[i - 1], 2);
  double typical = std::sqrt(sum / static_cast<double>(loop.size() - 1));
  return std::abs(loop.front() - loop.back()) / typical;
}

TEST_F(GameSounds, TheMusicLoopsWithoutAClick) {
  const std::vector<float>& loop = set_->Music().samples;
  ASSERT_EQ(loop.size(), static_cast<size_t>(std::llround(book_->music.Duration() * 44100)));
  EXPECT_GE(book_->music.Duration(), 8.0);
  EXPECT_LE(book_->music.Duration(), 16.0);
  EXPECT_LT(SeamJumpOverTypicalStep(loop), 3.0);
}

TEST(SynthMusic, ANoteRingingPastTheEndOfTheLoopGoesOnAtItsStart) {
  json data = SmallRecipes();
  // With no decay and full sustain the note is still at full strength when the loop ends, so a
  // release that was cut off there would leave a clear jump.
  data["music"]["instruments"]["beep"]["layers"][0]["envelope"] = {
      {"decay", 0.0}, {"sustain", 1.0}, {"release", 0.3}};
  // Three beats of rest, then the note on the last beat, from 1.5 s to 2 s. B4 is about 493.9 Hz,
  // or 246.9 cycles in half a second, so the wave does not happen to end at zero.
  data["music"]["tracks"][0]["notes"] = ".:3 B4";  // not a whole number of cycles per beat
  data["music"]["tracks"][0]["gate"] = 1.0;
  std::vector<float> loop = Synth::RenderMusic(Read(data).music);
  EXPECT_LT(SeamJumpOverTypicalStep(loop), 3.0);
  // The release of the last beat's note is heard in the first 0.3 s and then the loop is silent.
  auto peakBetween = [&](double from, double to) {
    // Takes seconds, not samples. The silent window used below starts at 0.4 s, after the release
    // has ended at 0.3 s, and stops at 1.4 s, before the note starts at 1.5 s.
    float peak = 0.0f;
    for (auto i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i) {
      peak = std::max(peak, std::abs(loop[i]));
    }
    return peak;
  };
  EXPECT_GT(peakBetween(0.0, 0.1), 0.2f);
  EXPECT_LT(peakBetween(0.4, 1.4), 1e-3f);
}

TEST_F(GameSounds, NoEffectIsLouderThanTheMusic) {
  const Levels& music = set_->Music().levels;
  for (const Sound& effect : set_->Effects()) {
    EXPECT_LE(effect.levels.peak, music.peak + 1e-4) << effect.name;
    EXPECT_LE(effect.levels.loudness, music.loudness + 1e-4) << effect.name;
  }
  EXPECT_TRUE(set_->LevelProblems().empty());
}

TEST(SynthLevels, AnEffectAboveTheMusicIsNamed) {
  json data = SmallRecipes();
  data["effects"][0]["peak"] = 0.95;  // the tune's peak is 0.8
  // Rendering does not refuse an effect that is too loud; the excess is only reported by
  // LevelProblems, so a caller has to ask for it.
  std::vector<std::string> problems = SoundSet::Render(Read(data)).LevelProblems();
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("zap: peak 0.95"), std::string::npos) << problems[0];
}

TEST_F(GameSounds, TheTakesOfOneSoundDifferFromEachOther) {
  for (const char* first : {"shotgun_shot_1", "m16_shot_1", "uzi_shot_1", "click_1", "upgrade_1"}) {
    // Drops the final digit, "click_1" to "click_", so that takes 1 and 2 can be looked up by the
    // same stem.
    std::string stem = std::string(first).substr(0, std::string(first).size() - 1);
    const Sound* one = nullptr;
    const Sound* two = nullptr;
    for (const Sound& sound : set_->Effects()) {
      if (sound.name == stem + "1") one = &sound;
      if (sound.name == stem + "2") two = &sound;
    }
    // Both takes must be found before the pointers are followed.
    ASSERT_TRUE(one && two) << stem;
    EXPECT_NE(one->samples, two->samples) << stem;
  }
}

TEST(SynthDeterminism, TheSameRecipesGiveTheSameSamples) {
  RecipeBook book = RecipeReader::ReadFile(LANEKEEP_SYNTH_RECIPES);
  SoundSet first = SoundSet::Render(book);
  // The recipes are read again, so reading is covered as well as rendering. Samples are compared
  // exactly: any random state carried over from the first rendering into the second would show.
  SoundSet second = SoundSet::Render(RecipeReader::ReadFile(LANEKEEP_SYNTH_RECIPES));
  EXPECT_EQ(first.Music().samples, second.Music().samples);
  ASSERT_EQ(first.Effects().size(), second.Effects().size());
  for (size_t i = 0; i < first.Effects().size(); ++i) {
    EXPECT_EQ(first.Effects()[i].samples, second.Effects()[i].samples) << first.Effects()[i].name;
  }
}

// Counts upward zero crossings: one per cycle of a pure tone.
int Cycles(const std::vector<float>& samples) {
  int count = 0;
  // A sample of exactly zero counts as the upper side, so -0.1, 0, 0.1 is one crossing and not
  // two.
  for (size_t i = 1; i < samples.size(); ++i)
    count += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
  return count;
}

TEST(SynthPitch, ATakeShiftedAnOctaveUpPlaysTwiceTheFrequency) {
  json data = SmallRecipes();
  // Over one second the number of cycles is the frequency in hertz. The recipe's own layers are
  // replaced because noise would add crossings of its own; the tolerance of 2 allows for the ends
  // of the sound.
  data["effects"][0]["duration"] = 1.0;
  data["effects"][0]["layers"] = json::parse(R"([{ "wave": "sine", "freq": 220,
      "envelope": { "decay": 0, "sustain": 1, "release": 0.01 } }])");
  data["effects"][0]["variants"] = json::parse(R"([{ "semitones": 0 }, { "semitones": 12 }])");
  RecipeBook book = Read(data);
  const EffectRecipe& effect = book.effects[0];
  EXPECT_NEAR(Cycles(Synth::RenderEffect(effect, effect.variants[0])), 220, 2);
  EXPECT_NEAR(Cycles(Synth::RenderEffect(effect, effect.variants[1])), 440, 2);
}

// One change that spoils the small recipes, with the sound and the field the refusal must name.
// The field is a path inside that sound; a sound without a name goes by its place, "effects[0]".
struct BadRecipe {
  const char* what;
  std::function<void(json&)> change;
  const char* sound;
  const char* field;
};

TEST(SynthRecipes, ABadFieldIsRefusedNamingTheSoundAndTheField) {
  const BadRecipe cases[] = {
      {"text for a number", [](json& d) { d["effects"][0]["layers"][0]["envelope"]["decay"] = "fast"; },
       "zap", "layers[0].envelope.decay"},
      {"misspelt field", [](json& d) { d["effects"][0]["layers"][1]["envelope"]["atack"] = 0.1; }, "zap",
       "layers[1].envelope.atack"},
      {"unknown wave", [](json& d) { d["effects"][0]["layers"][0]["wave"] = "sinus"; }, "zap",
       "layers[0].wave"},
      {"negative duration", [](json& d) { d["effects"][0]["duration"] = -1; }, "zap", "duration"},
      {"peak above full scale", [](json& d) { d["effects"][0]["peak"] = 1.5; }, "zap", "peak"},
      {"layer longer than the sound", [](json& d) { d["effects"][0]["layers"][0]["length"] = 2.0; }, "zap",
       "layers[0].length"},
      {"pitched layer without a pitch", [](json& d) { d["effects"][0]["layers"][0].erase("freq"); }, "zap",
       "layers[0].freq"},
      {"glide target without a glide", [](json& d) { d["effects"][0]["layers"][0]["freq_end"] = 220; }, "zap",
       "layers[0].glide"},
      {"bad file name", [](json& d) { d["effects"][0]["name"] = "Zap Sound"; }, "Zap Sound", "name"},
      {"missing name", [](json& d) { d["effects"][0].erase("name"); }, "effects[0]", "name"},
      {"two sounds, one file",
       [](json& d) {
         // The copy is taken while the effect still has no variants. Two variants then make the
         // first effect's files zap_1 and zap_2, and the second effect, renamed zap_2, collides
         // with the latter.
         d["effects"].push_back(d["effects"][0]);
         d["effects"][0]["variants"] = json::parse(R"([{}, {}])");
         d["effects"][1]["name"] = "zap_2";
       },
       "zap_2", "name"},
      {"track shorter than the loop", [](json& d) { d["music"]["tracks"][0]["notes"] = "C4 E4 G4"; }, "tune",
       "tracks[0].notes"},
      {"not a note name", [](json& d) { d["music"]["tracks"][0]["notes"] = "C4 H4 G4 C5"; }, "tune",
       "tracks[0].notes"},
      {"unknown instrument", [](json& d) { d["music"]["tracks"][0]["instrument"] = "organ"; }, "tune",
       "tracks[0].instrument"},
      {"drum hit on a pitched instrument", [](json& d) { d["music"]["tracks"][0]["notes"] = "x C4 x C4"; },
       "tune", "tracks[0].notes"},
      {"length in a music layer",
       [](json& d) { d["music"]["instruments"]["beep"]["layers"][0]["length"] = 1; }, "tune",
       "instruments.beep.layers[0].length"},
  };
  // The unchanged recipes must be accepted, or the refusals below would prove nothing about the
  // one field each case changes.
  ASSERT_NO_THROW(Read(SmallRecipes()));
  for (const BadRecipe& bad : cases) {
    SCOPED_TRACE(bad.what);
    json data = SmallRecipes();
    bad.change(data);
    try {
      Read(data);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "accepted";
    } catch (const RecipeError& error) {
      std::string message = error.what();
      EXPECT_NE(message.find("test.json"), std::string::npos) << message;
      // The quotes are part of the search, so "layers[0].freq" is not satisfied by a message about
      // "layers[0].freq_end".
      EXPECT_NE(message.find(std::string("sound \"") + bad.sound + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("field \"") + bad.field + "\""), std::string::npos) << message;
    }
  }
}

TEST(SynthRecipes, AMissingOrBrokenFileIsRefusedNamingTheFile) {
  auto dir = std::filesystem::temp_directory_path() / "lanekeep_synth_recipes_test";
  std::filesystem::create_directories(dir);
  // Valid JSON up to the point where it breaks off. The temporary stream closes at the end of the
  // statement, so the text is on disk before it is read; missing.json is never written.
  std::ofstream(dir / "broken.json") << "{ \"music\": ";
  for (const char* name : {"broken.json", "missing.json"}) {
    try {
      RecipeReader::ReadFile(dir / name);
      ADD_FAILURE() << name << " accepted";
    } catch (const RecipeError& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lk::synth
