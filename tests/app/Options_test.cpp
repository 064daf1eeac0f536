// The command line as a user meets it: bad options are refused with one line and exit code 2, help is
// printed, numbers are read as decimal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace lanekeep::test {
namespace {

// Starts the built binary as a child process with chosen arguments and judges it by its exit code,
// its two output streams and the files it leaves. A table of bad command lines feeds one
// parameterized test, which puts a fresh data folder and the fixture assets in front of each row's
// arguments. The plain tests after it cover help and number reading, and the last of them reads
// the JSON dump of a real run. The tests share only this constant path, so they can run in any
// order.
const std::string kAssets = std::string(LANEKEEP_FIXTURES_DIR) + "/app/assets";

// One row of the table. The test supplies the data folder and assets options itself, so `args`
// holds only the rest of the line; `why` labels the row in failure messages.
struct BadCommandLine {
  const char* why;
  std::vector<std::string> args;
  // Part of the one error line.
  const char* says;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing row would be printed as raw bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  *os << c.why;
}

class BadOptionTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadOptionTest, IsRefusedWithOneLineAndExitCode2) {
  const BadCommandLine& c = GetParam();
  TempDir data;
  std::vector<std::string> args = {"--data-dir", data.Path().string(), "--assets", kAssets};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult run = RunLanekeep(args);
  EXPECT_EQ(run.exitCode, 2) << c.why;
  // This has to be an ASSERT: the next check indexes the first line, which does not exist when
  // nothing was printed.
  ASSERT_EQ(run.ErrLines().size(), 1u) << c.why << "\n" << run.err;
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the line begins with the prefix.
  EXPECT_EQ(run.ErrLines()[0].rfind("lanekeep: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(c.says), std::string::npos) << c.why << "\n" << run.err;
  // The line is in the game's words, never the parser library's.
  for (const char* words :
       {"Value ", "not in range", "Could not convert", "required", "not expected", "At Most", "0.000000"})
    EXPECT_EQ(run.err.find(words), std::string::npos) << c.why << "\n" << run.err;
  EXPECT_EQ(run.out, "") << c.why;
  // Nothing ran, so nothing was saved.
  EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
}

// With no name generator the cases are named by their index, so a row put in the middle renumbers
// those after it. Several rows sit just past a limit: 61 against 60 seconds, 4294967296 against
// the largest 32-bit value, 4294967295. The row with "nan" matters because it compares false with
// both bounds. Where `says` is only an option's name, the wording after it is left open.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadOptionTest,
    ::testing::Values(
        BadCommandLine{"an option we do not have", {"--bogus"}, "unknown option --bogus"},
        BadCommandLine{"a stray argument", {"--headless", "yard"}, "unexpected argument \"yard\""},
        BadCommandLine{"a missing value", {"--headless", "--scene"}, "--scene: expected a value (NAME)"},
        BadCommandLine{"a missing value before the next option",
                       {"--frames", "--headless", "--scene", "yard"},
                       "--frames: expected a value (N)"},
        BadCommandLine{"a frame time that is a word",
                       {"--scene", "yard", "--dt", "abc"},
                       "--dt: expected a frame time from 0 to 0.1 seconds, got \"abc\""},
        BadCommandLine{"a fill rate above 1",
                       {"--scene", "yard", "--ad-fill-rate", "2"},
                       "--ad-fill-rate: expected a number from 0 to 1, got \"2\""},
        BadCommandLine{"a fill rate that is a word",
                       {"--scene", "yard", "--ad-fill-rate", "half"},
                       "--ad-fill-rate: expected a number from 0 to 1, got \"half\""},
        BadCommandLine{"a load delay below 0",
                       {"--scene", "yard", "--ad-load-delay", "-1"},
                       "--ad-load-delay: expected a number of seconds from 0 to 60, got \"-1\""},
        BadCommandLine{"a reward countdown above a minute",
                       {"--scene", "yard", "--ad-reward-countdown", "61"},
                       "--ad-reward-countdown: expected a number of seconds from 0 to 60, got \"61\""},
        BadCommandLine{"a negative frame count", {"--scene", "yard", "--frames", "-1"}, "--frames"},
        BadCommandLine{
            "a frame count that is not a number", {"--scene", "yard", "--frames", "ten"}, "--frames"},
        BadCommandLine{"a hexadecimal seed", {"--scene", "yard", "--seed", "0x10"}, "--seed"},
        BadCommandLine{"a seed beyond 32 bits", {"--scene", "yard", "--seed", "4294967296"}, "--seed"},
        BadCommandLine{"a frame time above the engine's cap", {"--scene", "yard", "--dt", "0.5"}, "--dt"},
        BadCommandLine{"a negative frame time", {"--scene", "yard", "--dt", "-0.01"}, "--dt"},
        BadCommandLine{"a frame time that is not a number", {"--scene", "yard", "--dt", "nan"}, "--dt"},
        BadCommandLine{"a scene and a scene file at once",
                       {"--scene", "yard", "--scene-file", "level7.json"},
                       "--scene-file"},
        BadCommandLine{
            "an option given twice", {"--frames", "5", "--frames", "6"}, "--frames: given more than once"},
        BadCommandLine{"an empty dump path", {"--scene", "yard", "--dump", ""}, "--dump"}));

TEST(OptionsTest, HelpListsEveryOptionAndExitsZero) {
  const ProcessResult run = RunLanekeep({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  for (const char* option : {"--scene", "--scene-file", "--headless", "--frames", "--dt", "--seed",
                             "--data-dir", "--assets", "--dump", "--trace", "--print-settings"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  // A player's page: the keys, where saves go, how to play; none of the parser's own noise.
  for (const char* words : {"F11", "Escape", "settings.json", "--data-dir sets it", "How to play"})
    EXPECT_NE(run.out.find(words), std::string::npos) << words;
  // The search is case-sensitive, so INT does not match the lower-case letters in
  // --print-settings, which the page must contain.
  for (const char* noise : {"Excludes", "TEXT:", "INT", "FLOAT", "UINT"})
    EXPECT_EQ(run.out.find(noise), std::string::npos) << noise;
}

// Asking for help is answered even on a line that also holds a mistake.
TEST(OptionsTest, HelpIsAnsweredBeforeAnyOtherProblemOfTheLine) {
  // The first list spells out its type so that the loop's element type can be deduced; the second
  // then converts to it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus", "--help"}, {"--headless", "yard", "-h"}}) {
    const ProcessResult run = RunLanekeep(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("How to play"), std::string::npos);
  }
}

TEST(OptionsTest, NumbersAreDecimalEvenWithLeadingZeros) {
  TempDir dir;
  const ProcessResult run =
      RunLanekeep({"--headless", "--assets", kAssets, "--scene", "yard", "--frames", "010", "--dt", "0.0625",
                   "--data-dir", dir.Path().string(), "--dump", (dir / "dump.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dump = nlohmann::json::parse(ReadFile(dir / "dump.json"));
  EXPECT_EQ(dump["frame"], 10);  // not 8, as octal would read it
  // Ten frames of 0.0625 s make 0.625 s. The step is 1/16, exact in binary, so adding it up brings
  // no rounding error.
  EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.625);
}

}  // namespace
}  // namespace lanekeep::test
