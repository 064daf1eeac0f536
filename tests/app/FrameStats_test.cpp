// --frame-stats' list of the longest frames: which frames it names, their numbers as the run counts them,
// the game thread's CPU time beside the wall time, and what each frame did besides play.
#include "app/FrameStats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;

TEST(FrameStatsTest, TheSlowestFramesAfterTheFirstAreNamedLongestFirstWithTheirCpuTime) {
  FrameStats stats;
  // Frame 1 is the longest but is left out, as the goal leaves it out; frame 4 waited for the machine
  // (long on the wall, short on the CPU), frame 6 did work of its own.
  const struct {
    double wall;
    double cpu;
    const char* changes;
  } frames[] = {
      {9000, 8800, "scenes changed"},
      {1000, 990, ""},
      {1100, 1000, ""},
      {7000, 1020, ""},
      {1050, 1010, ""},
      {3000, 2980, "settings saved; screen controls 10 -> 24"},
  };
  for (const auto& f : frames)
    stats.Add(f.wall, f.cpu, f.changes);
  const std::vector<std::string> lines = stats.DescribeSlowest(3);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "frame-stats: thread CPU after the first: p50 1010 us, p99 2980, max 2980 (3.0x the median)");
  EXPECT_EQ(lines[1],
            "frame-stats: slowest 1: frame 4, 7000 us, thread CPU 1020 us (1.0x its median): nothing "
            "besides play");
  EXPECT_EQ(lines[2],
            "frame-stats: slowest 2: frame 6, 3000 us, thread CPU 2980 us (3.0x its median): settings "
            "saved; screen controls 10 -> 24");
  EXPECT_EQ(lines[3],
            "frame-stats: slowest 3: frame 3, 1100 us, thread CPU 1000 us (1.0x its median): nothing "
            "besides play");
  // More asked for than there are: every frame after the first, once.
  EXPECT_EQ(stats.DescribeSlowest(50).size(), 6u);
  // Frames timed without their CPU time (and a run of one frame) list nothing.
  FrameStats plain;
  plain.Add(10.0);
  plain.Add(20.0);
  EXPECT_TRUE(plain.DescribeSlowest(3).empty());
}

TEST(FrameStatsTest, AFramesMarksNameItsSaveItsSceneChangeItsDecodesAndItsControls) {
  FrameMarks before;
  before.scenes = {&before};
  before.screenControls = 12;
  const struct {
    const char* what;
    void (*change)(FrameMarks&);
    const char* said;
  } cases[] = {
      {"nothing", [](FrameMarks&) {}, ""},
      {"a save", [](FrameMarks& m) { ++m.settingsWrites; }, "settings saved"},
      {"a scene more", [](FrameMarks& m) { m.scenes.push_back(nullptr); }, "scenes changed"},
      {"a load under way", [](FrameMarks& m) { m.loading = true; }, "a scene loading"},
      {"decodes", [](FrameMarks& m) { m.imagesDecoded += 3; }, "3 images decoded"},
      {"a panel", [](FrameMarks& m) { m.screenControls = 30; }, "screen controls 12 -> 30"},
      {"two at once",
       [](FrameMarks& m) {
         ++m.settingsWrites;
         m.screenControls = 4;
       },
       "settings saved; screen controls 12 -> 4"},
  };
  for (const auto& c : cases) {
    FrameMarks after = before;
    c.change(after);
    EXPECT_EQ(FrameMarks::Changes(before, after), c.said) << c.what;
  }
}

// On the real engine: a frame that saves is marked so, a frame that does not is not, also when the save's
// syncs finish on the background writer.
TEST(FrameStatsTest, TheEnginesMarksSeeTheFramesSave) {
  std::string pattern = (fs::temp_directory_path() / "lanekeep-marks-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  lk::Log log;
  log.SetSink(nullptr);
  lk::NativeFileLayer files;
  {
    lk::Engine engine(log);
    lk::Settings settings(files, dir, log);
    settings.Load();
    settings.WriteInTheBackground();
    engine.SetSettings(&settings);
    bool save = false;
    engine.AddHook(lk::Phase::Input, [&] {
      if (!save) return;
      settings.Write("coinsum", 1);
      settings.Save();
    });
    for (const bool saving : {false, true, false}) {
      save = saving;
      const FrameMarks before = FrameMarks::Of(engine);
      engine.Frame(1.0f / 60.0f);
      EXPECT_EQ(FrameMarks::Changes(before, FrameMarks::Of(engine)), saving ? "settings saved" : "");
    }
    EXPECT_TRUE(settings.Flush());
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lanekeep::test
