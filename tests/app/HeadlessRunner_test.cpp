// Whole runs of the lanekeep binary with no window: scenes from the catalog and from files, the dump, the
// trace, the stored settings, bad scene data and stopping on a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

const std::string kFixtures = std::string(LANEKEEP_FIXTURES_DIR) + "/app";
// Built from kFixtures, so it has to stay below it: constants in one file are initialised from top
// to bottom.
const std::string kAssets = kFixtures + "/assets";

// GoogleTest makes a new fixture object for each test, so every test starts with two empty
// folders. Runs within one test share them, and a later run sees the settings an earlier one left
// in `data`.
class HeadlessRunnerTest : public ::testing::Test {
 protected:
  // A headless run of the fixture assets with its own data folder; `extra` follows the common options.
  ProcessResult Run(std::vector<std::string> extra) {
    // --headless is always among the common options, so tests that need the "no window" line on
    // standard error call RunLanekeep or ChildProcess themselves.
    std::vector<std::string> args = {"--headless", "--assets", kAssets, "--data-dir", data.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunLanekeep(args);
  }

  // Reads back the file that DumpPath named for the run; the two defaults must stay the same.
  RunDump Dump(const std::string& name = "dump.json") const { return RunDump::Read(dir / name); }
  std::string DumpPath(const std::string& name = "dump.json") const { return (dir / name).string(); }

  // `data` is the child's data folder, while `dir` takes the files a test asks for, such as dumps
  // and recordings, so neither gets mixed up with the other.
  TempDir data;
  TempDir dir;
};

TEST_F(HeadlessRunnerTest, RunsTheSceneForTheFramesAndDumpsItsObjectsInSceneOrder) {
  const ProcessResult run = Run({"--scene", "yard", "--frames", "30", "--dump", DumpPath()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Without --trace or --print-settings a good run is silent on both streams, so any stray message
  // fails here.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  const RunDump dump = Dump();
  EXPECT_EQ(dump["frame"], 30);
  // Thirty steps of 0.016667 s make 0.50001 s. One frame too many or too few would be off by
  // 0.016667, far more than the tolerance.
  EXPECT_NEAR(dump["time"].get<double>(), 30 * 0.016667, 1e-5);
  EXPECT_EQ(dump["activeScene"], "yard");
  std::vector<std::string> paths;
  for (const auto& o : dump.Objects("yard"))
    paths.push_back(o["path"]);
  // The order is depth first: a parent, then each child with everything under it, so P11 comes
  // before Gate. Gate is inactive, as the next test shows, and is listed all the same.
  EXPECT_EQ(paths, (std::vector<std::string>{"/Yard", "/Yard/Lane1", "/Yard/Lane1/P11", "/Yard/Gate",
                                             "/Yard/Gate/Latch", "/Sky"}));
}

TEST_F(HeadlessRunnerTest, DumpShowsWorldPositionsThroughParentsAndBothActiveFlags) {
  ASSERT_EQ(Run({"--scene", "yard", "--frames", "1", "--dump", DumpPath()}).exitCode, 0);
  const RunDump dump = Dump();
  // Worked through for Lane1: it lies 1 and 3.2 away from Yard in x and y, which at Yard's scale
  // of 2 is an offset of 0.5 and 1.6 within Yard. Latch shows why there are two flags: its own is
  // on, but Gate above it is off, so it is not active in the hierarchy.
  struct Case {
    const char* path;
    std::vector<double> position;
    bool active;
    bool inHierarchy;
  };
  // Yard sits at (1, 2, 0) scaled by 2 in x and y.
  const Case cases[] = {
      {"/Yard", {1, 2, 0}, true, true},
      {"/Yard/Lane1", {2, 5.2, 0}, true, true},
      {"/Yard/Lane1/P11", {10, 5.2, -1.2}, true, true},
      {"/Yard/Gate", {1, 2, 0}, false, false},
      {"/Yard/Gate/Latch", {1, 0, 0}, true, false},
  };
  for (const Case& c : cases) {
    const json object = dump.Object("yard", c.path);
    // Stops before the lines below index into an object that was not found.
    ASSERT_FALSE(object.is_null()) << c.path;
    // An exact comparison of doubles: the number in the dump has to parse to the same value as the
    // literal in the table.
    EXPECT_EQ(object["position"].get<std::vector<double>>(), c.position) << c.path;
    EXPECT_EQ(object["active"], c.active) << c.path;
    EXPECT_EQ(object["activeInHierarchy"], c.inHierarchy) << c.path;
  }
  EXPECT_EQ(dump.Object("yard", "/Yard")["tag"], "Field");
  // An object without components still carries the key, with an empty list.
  EXPECT_EQ(dump.Object("yard", "/Yard")["components"], json::array());
}

TEST_F(HeadlessRunnerTest, TheSameRunTwiceGivesByteIdenticalDumps) {
  // Both runs get the same seed and the same data folder, and only the dump's name differs.
  for (const char* name : {"first.json", "second.json"}) {
    ASSERT_EQ(Run({"--scene", "yard", "--frames", "45", "--seed", "77", "--dump", DumpPath(name)}).exitCode,
              0);
  }
  const std::string first = ReadFile(dir / "first.json");
  // ReadFile gives an empty string for a file it cannot open, so two missing dumps would otherwise
  // compare equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, ReadFile(dir / "second.json"));
}

// level7.json gives the scene name "level7", which is both the active scene and the name its
// objects are dumped under.
TEST_F(HeadlessRunnerTest, ASceneFileRunsUnderItsBaseName) {
  const ProcessResult run =
      Run({"--scene-file", kFixtures + "/level7.json", "--frames", "2", "--dump", DumpPath()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const RunDump dump = Dump();
  EXPECT_EQ(dump["activeScene"], "level7");
  EXPECT_EQ(dump.Object("level7", "/Lane7")["position"].get<std::vector<double>>(),
            (std::vector<double>{0.25, -3.4, 0}));
}

TEST_F(HeadlessRunnerTest, ReplayedInputPressesAButtonAndReplaysTheSameTwice) {
  const std::string input = kFixtures + "/tap_switch.txt";
  // Takes the name of a dump, so the idle and the replayed runs are judged by the same object and
  // flag.
  const auto lightActive = [&](const std::string& name) {
    return Dump(name).Object("switch", "/Lamp/Light")["active"].get<bool>();
  };
  // The control run: with no input the light stays off, so a light that is on later can be put
  // down to the tap.
  ASSERT_EQ(Run({"--scene", "switch", "--frames", "20", "--dump", DumpPath("idle.json")}).exitCode, 0);
  EXPECT_FALSE(lightActive("idle.json"));

  for (const char* name : {"first.json", "second.json"}) {
    const ProcessResult run =
        Run({"--scene", "switch", "--frames", "20", "--input", input, "--dump", DumpPath(name)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  EXPECT_TRUE(lightActive("first.json")) << "the tap reached the button, whose binding set the trigger";
  EXPECT_EQ(ReadFile(dir / "first.json"), ReadFile(dir / "second.json"));

  // What a run records replays to the same end.
  const std::string recorded = (dir / "recorded.txt").string();
  // This run writes the recording and no dump; the next one takes the recording as its input, and
  // its dump has to match that of the original input byte for byte.
  ASSERT_EQ(Run({"--scene", "switch", "--frames", "20", "--input", input, "--record", recorded}).exitCode, 0);
  ASSERT_EQ(
      Run({"--scene", "switch", "--frames", "20", "--input", recorded, "--dump", DumpPath("again.json")})
          .exitCode,
      0);
  EXPECT_EQ(ReadFile(dir / "first.json"), ReadFile(dir / "again.json"));
}

TEST_F(HeadlessRunnerTest, ABadInputFileIsRefusedNamingItsLine) {
  const ProcessResult run =
      Run({"--scene", "switch", "--frames", "5", "--input", kFixtures + "/bad_input.txt"});
  EXPECT_EQ(run.exitCode, 2);
  // The text sought is the file's name followed by the number of the refused line, here 2.
  EXPECT_NE(run.err.find("bad_input.txt:2:"), std::string::npos) << run.err;
}

TEST_F(HeadlessRunnerTest, AnUnknownSceneGivesOneLineNamingTheKnownOnesAndExitCode2) {
  struct Case {
    std::vector<std::string> args;
    const char* scene;
  };
  // With no --scene the menu is asked for; the fixture assets do not have it.
  const Case cases[] = {{{"--scene", "level99"}, "\"level99\""}, {{}, "\"StartGame\""}};
  // The second case passes no options at all, so the scene asked for is the default one.
  for (const Case& c : cases) {
    const ProcessResult run = Run(c.args);
    EXPECT_EQ(run.exitCode, 2);
    // Exactly one line: the list of known scenes has to stand in the same message as the unknown
    // name.
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the program's name.
    EXPECT_EQ(run.ErrLines()[0].rfind("lanekeep: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.scene), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("yard"), std::string::npos) << "the known scenes are listed: " << run.err;
  }
}

TEST_F(HeadlessRunnerTest, BadSceneDataIsReportedWithFileObjectAndFieldAndExitCode2) {
  struct Case {
    const char* file;
    std::vector<const char*> says;
  };
  // The expected texts run from the file to the object's path to the field. The truncated and the
  // missing file name no object, since there is no parsed scene to find one in.
  const Case cases[] = {
      {"bad_position.json", {"bad_position.json: /Yard/Lane1: position: "}},
      {"unknown_type.json", {"unknown_type.json: /House: components[0]: ", "NoSuchScript"}},
      {"truncated.json", {"truncated.json: ", "parse error"}},
      {"no_such_file.json", {"no_such_file.json", "no such file"}},
  };
  for (const Case& c : cases) {
    const ProcessResult run = Run({"--scene-file", kFixtures + "/" + c.file, "--dump", DumpPath()});
    // Checked apart from the exit code, which is -1 after a signal, so that a crash is reported as
    // a crash.
    EXPECT_EQ(run.signal, 0) << c.file << " crashed";
    EXPECT_EQ(run.exitCode, 2) << c.file << "\n" << run.err;
    for (const char* text : c.says)
      EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    // Several lines are allowed here, but each has to carry the program's prefix.
    for (const std::string& line : run.ErrLines())
      EXPECT_EQ(line.rfind("lanekeep: ", 0), 0u) << line;
    // Every case asks for the same dump path, so a file left by one case would fail the later ones
    // too.
    EXPECT_FALSE(std::filesystem::exists(dir / "dump.json")) << "no dump of a scene that did not load";
  }
}

TEST_F(HeadlessRunnerTest, ASceneFileWhoseNameIsNotAPlainSceneNameIsRefused) {
  // The content is an empty list of objects; what gets refused is the name, "lane.7" once the
  // extension is gone.
  WriteFile(dir / "lane.7.json", R"({"objects": []})");
  const ProcessResult run = Run({"--scene-file", (dir / "lane.7.json").string()});
  EXPECT_EQ(run.exitCode, 2);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.err.find("not a plain scene name"), std::string::npos) << run.err;
}

TEST_F(HeadlessRunnerTest, TracePrintsSceneLoadsWithTheGameTimeOnStandardOutput) {
  const ProcessResult run = Run({"--scene", "yard", "--frames", "3", "--trace"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The whole output is compared, so the three frames themselves must add no line. Both lines
  // carry time 0 because the scene loads before the clock has moved.
  EXPECT_EQ(run.out, "[t=0.000] load scene yard (single)\n[t=0.000] scene yard active\n");
  // Delayed calls and routine steps trace the same way; no script in the game schedules one yet, so the
  // engine's own tests cover those lines.
  EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRunnerTest, WithoutHeadlessItSaysThereIsNoWindowAndRunsTheDefaultFrames) {
  // Calls RunLanekeep directly, as Run would add --headless.
  const ProcessResult run = RunLanekeep(
      {"--assets", kAssets, "--data-dir", data.Path().string(), "--scene", "yard", "--dump", DumpPath()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.err.find("no window"), std::string::npos) << run.err;
  // No --frames was given, so this pins the default count of 600.
  EXPECT_EQ(Dump()["frame"], 600);
}

TEST_F(HeadlessRunnerTest, PrintSettingsAloneListsTheStoreSortedWithoutRunningAScene) {
  WriteFile(data / "settings.json", R"({"openlevel": 4, "coinsum": 3000, "Zeta": -7, "musicsetting": 0})");
  // No --assets: nothing is loaded, so the missing scene does not matter.
  const ProcessResult run = RunLanekeep({"--print-settings", "--data-dir", data.Path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The order is by character code, which puts capitals before small letters: Zeta comes ahead of
  // coinsum.
  EXPECT_EQ(run.out, "Zeta -7\ncoinsum 3000\nmusicsetting 0\nopenlevel 4\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRunnerTest, PrintSettingsAfterARunComesAfterTheTrace) {
  WriteFile(data / "settings.json", R"({"openlevel": 4})");
  const ProcessResult run = Run({"--scene", "yard", "--frames", "2", "--trace", "--print-settings"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // One exact string fixes the order of the two parts: the trace first, then the stored settings.
  EXPECT_EQ(run.out, "[t=0.000] load scene yard (single)\n[t=0.000] scene yard active\nopenlevel 4\n");
}

TEST_F(HeadlessRunnerTest, ADamagedSettingsFileIsReportedSetAsideAndTheRunGoesOn) {
  // This is well-formed JSON; the damage is a text where the store expects a number.
  WriteFile(data / "settings.json", R"({"openlevel": "four"})");
  const ProcessResult run = Run({"--scene", "yard", "--frames", "2", "--print-settings"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "the store starts empty";
  // The set-aside copy has to hold the original bytes, so nothing the player had is lost.
  EXPECT_EQ(ReadFile(data / "settings.json.damaged"), R"({"openlevel": "four"})");
}

TEST_F(HeadlessRunnerTest, ADumpThatCannotBeWrittenFailsTheRunWithExitCode1) {
  // The folder "no" is never made, so the dump's file cannot be created.
  const ProcessResult run =
      Run({"--scene", "yard", "--frames", "1", "--dump", (dir / "no" / "dump.json").string()});
  // A failed write gives 1, while refused input gives 2 in the tests above.
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.err.find("cannot write the dump"), std::string::npos) << run.err;
}

TEST_F(HeadlessRunnerTest, AReaderThatGoesAwayDoesNotKillTheRun) {
  // Started without --headless on purpose: the "no window" line is the sign that the child is up,
  // and it arrives on standard error, which stays open.
  ChildProcess child({"--assets", kAssets, "--data-dir", data.Path().string(), "--scene", "yard", "--frames",
                      "20000", "--trace", "--dump", DumpPath()});
  // The trace is buffered and written at the end of the run, after the reader has gone.
  ASSERT_TRUE(child.WaitForErr("no window", 20s));
  // With the read end closed, the child's next write to standard output raises SIGPIPE, whose
  // default action is to kill the process.
  child.CloseOut();
  const ProcessResult run = child.Wait(20s);
  EXPECT_EQ(run.signal, 0) << "killed by SIGPIPE";
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The dump goes to a file, not to the closed pipe, so it can still show that all the frames ran.
  EXPECT_EQ(Dump()["frame"], 20000);
}

// A stop request ends the run in order: the frame loop stops, the dump and the settings are written, exit 0.
class StopSignalTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<int> {};

// Runs once for each signal listed below; GetParam gives the signal number.
TEST_P(StopSignalTest, EndsALongRunInOrderWithExitCode0) {
  WriteFile(data / "settings.json", R"({"openlevel": 4})");
  // Without --headless the run announces itself on standard error once it is about to load the scene.
  ChildProcess child({"--assets", kAssets, "--data-dir", data.Path().string(), "--scene", "yard", "--frames",
                      "2000000000", "--dump", DumpPath(), "--print-settings"});
  // The signal must not go out earlier: before the child has got this far, the default action of
  // SIGTERM or SIGINT could simply end it.
  ASSERT_TRUE(child.WaitForErr("no window", 20s));
  child.Signal(GetParam());
  const ProcessResult run = child.Wait(20s);
  // A run that ignored the request would be killed by Wait after 20 s and be marked as timed out.
  EXPECT_FALSE(run.timedOut) << "the run did not stop";
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // A search, not a full match, because the "no window" line is on standard error as well. The
  // frame number depends on when the signal lands, so any digits will do.
  EXPECT_TRUE(std::regex_search(run.err, std::regex("stopping on request after [0-9]+ of 2000000000 frames")))
      << run.err;
  // Fewer frames than asked for shows that the dump was written after an early stop.
  EXPECT_LT(Dump()["frame"].get<long long>(), 2000000000);
  EXPECT_EQ(run.out, "openlevel 4\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Names the tests after their signals instead of by index; GoogleTest
                           // accepts only letters, digits and underscores here.
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST_F(HeadlessRunnerTest, FrameStatsPrintsTheRunsFrameTimesOnlyWhenAskedAndLeavesTheDumpAlone) {
  const ProcessResult plain = Run({"--scene", "yard", "--frames", "40", "--dump", DumpPath("plain.json")});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  // First the absence: a run that did not ask for the times must not print them.
  EXPECT_EQ(plain.out.find("frame-stats"), std::string::npos);

  const ProcessResult timed =
      Run({"--scene", "yard", "--frames", "40", "--frame-stats", "--dump", DumpPath("timed.json")});
  ASSERT_EQ(timed.exitCode, 0) << timed.err;
  // The times differ from run to run, so only the shape of the line is checked; the frame count is
  // the one fixed number in it.
  const std::regex line(
      R"(frame-stats: 40 frames; first [0-9.]+ us; mean [0-9.]+ us, p50 [0-9.]+, p90 [0-9.]+, p99 [0-9.]+, )"
      R"(max [0-9.]+ \(after the first: max [0-9.]+x the median\); [0-9.]+x real time\n)");
  EXPECT_TRUE(std::regex_search(timed.out, line)) << timed.out;
  // Frame times must stay out of the dump, since they would make two otherwise equal runs differ.
  EXPECT_EQ(ReadFile(dir / "plain.json"), ReadFile(dir / "timed.json")) << "timing must not change the run";
}

}  // namespace
}  // namespace lanekeep::test
