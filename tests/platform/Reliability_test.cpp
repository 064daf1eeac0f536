// The loaders against hostile files: nesting deep enough to exhaust a recursive walk, special files and
// files too large to take, values the engine cannot take, a key given twice, a folder that refuses every
// save, and counts driven past their maximum. Each is refused or handled with a short, clear line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FolderFixture.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/physics/PhysicsTypes.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Adds two helpers to the folder fixture: one that sets up files and one that counts captured log
// lines, so a test can check how often a message was given and not just that it was.
class ReliabilityTest : public FolderTest {
 protected:
  ReliabilityTest() : FolderTest("reliability") {}

  // A fatal assertion in a helper leaves only the helper, so after a failed write the test is
  // marked failed but still runs on.
  void Write(const fs::path& file, const std::string& text) {
    ASSERT_TRUE(files_.WriteFileAtomic(file, text, nullptr));
  }
  // Counts lines and not occurrences: a line that holds the text twice adds one.
  int LinesWith(const std::string& text) const {
    int count = 0;
    for (const auto& line : log_.Captured())
      count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

// The first two cases sit on either side of the limit: kMaxJsonDepth arrays parse, one more does
// not. The last two are also never closed, so they would be refused in any case; what counts there
// is that the refusal comes without running out of stack and with a short error.
TEST_F(ReliabilityTest, NestingBeyondTheLimitIsRefusedWhileParsing) {
  const struct {
    std::string text;
    bool parses;
  } cases[] = {
      {std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), true},
      {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), false},
      {std::string(200000, '['), false},
      {"{\"a\":" + std::string(300000, '{'), false},
  };
  for (const auto& c : cases) {
    nlohmann::json out;
    std::string error;
    // Prints the size of the text on failure, since the text itself can be hundreds of thousands
    // of characters long.
    EXPECT_EQ(ParseJson(c.text, out, error), c.parses) << c.text.size();
    EXPECT_LT(error.size(), 250u);
    // A new json value is null, so this shows that a refused text leaves no half-read value
    // behind.
    if (!c.parses) EXPECT_TRUE(out.is_null());
  }
}

TEST_F(ReliabilityTest, AParseErrorQuotesOnlyAShortPartOfABadValue) {
  nlohmann::json out;
  std::string error;
  // The string is never closed, so the parser takes in two million characters before it fails. The
  // error has to stay under 250 characters all the same.
  EXPECT_FALSE(ParseJson("{\"k\": \"" + std::string(2000000, 'x'), out, error));
  EXPECT_LT(error.size(), 250u);
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

TEST_F(ReliabilityTest, SpecialAndOversizedFilesAreRefusedWithTheReason) {
  // Nothing writes to this FIFO, so an ordinary blocking open for reading would wait forever. The
  // test can only end if the read finds out the kind of file without waiting.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  Write(dir_ / "big", std::string(2 * read_limits::kMiB, ' '));
  Write(dir_ / "small", "{}");
  // /dev/zero never reaches an end, and the reason expected for it is its kind, not its size. The
  // big file is 2 MiB against the 1 MiB that kSettings allows.
  const struct {
    fs::path file;
    std::size_t limit;
    const char* reason;
  } cases[] = {
      {dir_ / "fifo", read_limits::kDataFile, "is a FIFO, not a regular file"},
      {"/dev/zero", read_limits::kDataFile, "is a character device, not a regular file"},
      {dir_, read_limits::kDataFile, "is a folder, not a regular file"},
      {dir_ / "big", read_limits::kSettings, "is larger than the 1 MiB allowed"},
      {dir_ / "missing", read_limits::kSettings, "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(files_.ReadFile(c.file, c.limit, &error), std::nullopt) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
  // The same limit lets a small file through, and the error pointer may be null.
  EXPECT_EQ(files_.ReadFile(dir_ / "small", read_limits::kSettings, nullptr), "{}");
}

TEST_F(ReliabilityTest, AnAtomicWriteRefusesALinkAFifoOrADeviceAndLeavesThemAlone) {
  Write(dir_ / "target", "keep");
  fs::create_symlink(dir_ / "target", dir_ / "link");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  // The three paths cover a link to a regular file, a FIFO and a device. The link is refused even
  // though its target could be written.
  for (const fs::path& file : {dir_ / "link", dir_ / "fifo", fs::path("/dev/null")}) {
    std::string error;
    EXPECT_FALSE(files_.WriteFileAtomic(file, "new", &error)) << file;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  // A rename onto the path would have replaced the link, and a write through it would have changed
  // the target. A link that is still a link and a target that still says "keep" rule out both.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(files_.ReadFile(dir_ / "target"), "keep");
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  // Only the written files and the link's target: no temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_))
    ++entries;
  // The three are target, link and fifo; /dev/null lies outside the folder.
  EXPECT_EQ(entries, 3);
}

TEST_F(ReliabilityTest, ADeepOrOversizedSettingsFileIsSetAsideAndTheStoreStartsEmpty) {
  for (const std::string& text : {std::string(200000, '['), std::string(2 * read_limits::kMiB, ' ')}) {
    // Starts each pass with an empty folder, so that the .damaged file of the first text cannot
    // satisfy the check for the second.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Write(dir_ / "settings.json", text);
    // Cleared for each pass, because the count below expects exactly one line.
    log_.ClearCaptured();
    Settings settings(files_, dir_, log_);
    settings.Load();
    EXPECT_TRUE(settings.Entries().empty());
    EXPECT_TRUE(fs::exists(dir_ / "settings.json.damaged"));
    EXPECT_EQ(LinesWith("is damaged"), 1);
    // Neither text may be copied into the log: the first alone is 200,000 characters long.
    for (const auto& line : log_.Captured())
      EXPECT_LT(line.size(), 400u);
    settings.Write("coinsum", 5);
    EXPECT_TRUE(settings.Save());
    // A second store reads the file from disk, which shows that the save after the damage made a
    // new, readable settings.json.
    Settings again(files_, dir_, log_);
    again.Load();
    EXPECT_EQ(again.Read("coinsum"), 5);
  }
}

TEST_F(ReliabilityTest, AKeyGivenTwiceTakesTheLastValueAndTheFileIsKept) {
  const std::string text = "{\"coinsum\": 10, \"openlevel\": 3, \"coinsum\": 20}";
  Write(dir_ / "settings.json", text);
  Settings settings(files_, dir_, log_);
  settings.Load();
  EXPECT_EQ(settings.Read("coinsum"), 20);
  EXPECT_EQ(settings.Read("openlevel"), 3);
  EXPECT_EQ(LinesWith("gives \"coinsum\" more than once; the last value of each is used"), 1);
  // Loading succeeds here, yet the text as it was is kept under the .damaged name, since the value
  // 10 is lost once the store saves.
  EXPECT_EQ(files_.ReadFile(dir_ / "settings.json.damaged"), text);
  // The next save writes each key once.
  EXPECT_TRUE(settings.SaveIfPending());
  // Comparing parsed values leaves spacing and key order out of the check.
  EXPECT_EQ(nlohmann::json::parse(*files_.ReadFile(dir_ / "settings.json")),
            nlohmann::json({{"coinsum", 20}, {"openlevel", 3}}));
}

TEST_F(ReliabilityTest, AFailingSaveIsReportedOnceUntilASaveWorksAgain) {
  // A file where the data folder should be: no save can create it.
  const fs::path blocked = dir_ / "data";
  Write(blocked, "not a folder");
  Settings settings(files_, blocked, log_);
  settings.Load();
  // Ten failures in a row, each with a new value, must add up to one line in the log.
  for (int i = 0; i < 10; ++i) {
    settings.Write("coinsum", i + 1);
    EXPECT_FALSE(settings.Save());
  }
  EXPECT_EQ(LinesWith("settings not saved"), 1);
  fs::remove(blocked);
  // With the blocking file gone the save can make the folder. The value from the last failed round
  // is still in the store, so no new Write is needed.
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(LinesWith("settings saved again"), 1);
  fs::remove_all(blocked);
  Write(blocked, "not a folder");
  // No value has changed since the save that worked, yet this one fails: Save tries the folder
  // regardless. The success in between also made the next failure count as new, so a second line
  // appears.
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(LinesWith("settings not saved"), 2);
}

TEST_F(ReliabilityTest, SavesInsideABatchBecomeOneWriteAtItsEnd) {
  Settings settings(files_, dir_, log_);
  settings.Load();
  settings.BeginBatch();
  for (int i = 0; i < 9; ++i) {
    settings.InitKey("key" + std::to_string(i), i);
    // Inside a batch, true only means that the request was taken. The checks after the loop show
    // no write and no file until EndBatch.
    EXPECT_TRUE(settings.Save());
  }
  EXPECT_EQ(settings.FileWrites(), 0);
  EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
  EXPECT_TRUE(settings.EndBatch());
  EXPECT_EQ(settings.FileWrites(), 1);
  Settings reread(files_, dir_, log_);
  reread.Load();
  EXPECT_EQ(reread.Entries().size(), 9u);
  // A batch with no save asked for writes nothing.
  settings.BeginBatch();
  // A value changed without a Save stays pending through the end of the batch: the count of writes
  // remains 1 and HasPendingWrites still reports it.
  settings.Write("unsaved", 1);
  EXPECT_TRUE(settings.EndBatch());
  EXPECT_EQ(settings.FileWrites(), 1);
  EXPECT_TRUE(settings.HasPendingWrites());
}

TEST_F(ReliabilityTest, EveryFrameOfTheEngineCostsAtMostOneWrite) {
  Engine engine(log_);
  Settings settings(files_, dir_, log_);
  settings.Load();
  // The engine has to know the store to gather the saves of a frame into one write.
  engine.SetSettings(&settings);
  int saves = 0;
  engine.AddHook(Phase::Input, [&] {
    for (int i = 0; i < 5; ++i) {
      settings.Write("k", ++saves);
      settings.Save();
    }
  });
  for (int frame = 0; frame < 4; ++frame)
    engine.Frame(1.0f / 60.0f);
  // Five saves in each of four frames are 20 requests but only 4 writes.
  EXPECT_EQ(settings.FileWrites(), 4);
  Settings reread(files_, dir_, log_);
  reread.Load();
  // The value is 20, from 4 times 5, so the write of a frame carries its last value and not its
  // first.
  EXPECT_EQ(reread.Read("k"), 20);
}

TEST_F(ReliabilityTest, CountsStopAtTheirMaximumWithOneLine) {
  Settings settings(files_, dir_, log_);
  settings.Load();
  settings.Write("coinsum", INT_MAX - 100);
  // INT_MAX - 100 + 800 would pass the maximum by 700, which is signed overflow in plain int
  // arithmetic; the result is held at INT_MAX instead.
  EXPECT_EQ(settings.AddSaturating("coinsum", 800), INT_MAX);
  EXPECT_EQ(settings.AddSaturating("coinsum", 1), INT_MAX);
  // Each of the two additions that hit the maximum gives its own line, also the second, which
  // starts from the maximum.
  EXPECT_EQ(LinesWith("\"coinsum\" would go past 2147483647"), 2);
  // A key that was not set counts from 0, and the sum may go below zero.
  EXPECT_EQ(settings.AddSaturating("countgun2", -5), -5);
  EXPECT_TRUE(settings.Save());
  Settings reread(files_, dir_, log_);
  reread.Load();
  // The largest int must survive the trip through the file without being taken for damage.
  EXPECT_EQ(reread.Read("coinsum"), INT_MAX);
  EXPECT_TRUE(log_.Contains("would go past"));
  EXPECT_FALSE(log_.Contains("is damaged"));
  // The braces widen to 64 bits before the multiplication, so the product is exact when it reaches
  // SaturatedInt.
  EXPECT_EQ(SaturatedInt(int64_t{INT_MAX} * 4), INT_MAX);
  EXPECT_EQ(SaturatedInt(int64_t{INT_MIN} - 1), INT_MIN);
}

TEST_F(ReliabilityTest, OneDataFolderHasOneOwnerAtATime) {
  {
    // Lives only in this block; its destructor is what frees the folder for the third lock below.
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(dir_ / "data"), DataFolderLock::Result::Owned);
    Write(dir_ / "data" / "settings.json.tmp-1-1", "left by a killed save");
    DataFolderLock second;
    // Both locks belong to one process, so the lock must also hold between two objects and not
    // just between processes. That is why the message names this process's own id.
    EXPECT_EQ(second.Acquire(dir_ / "data"), DataFolderLock::Result::HeldByAnother);
    EXPECT_NE(
        second.Message().find("in use by another copy of the game (process " + std::to_string(getpid())),
        std::string::npos)
        << second.Message();
    // A refused Acquire must not touch temporary files, as they could belong to a save the owner
    // is still making.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.json.tmp-1-1"));
  }
  // The first owner has gone: the folder is free again.
  DataFolderLock third;
  EXPECT_EQ(third.Acquire(dir_ / "data"), DataFolderLock::Result::Owned);
  // The new owner's store clears what a killed save left behind (a torn file: nothing to finish).
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.json.tmp-1-1"));
  // Taking the lock did not clear the file; this call on the store does, so it belongs after the
  // folder is owned.
  Settings(files_, dir_ / "data", log_).FinishInterruptedSave();
  EXPECT_FALSE(fs::exists(dir_ / "data" / "settings.json.tmp-1-1"));
  Write(dir_ / "blocked", "x");
  DataFolderLock nowhere;
  // The parent of the wanted folder is a plain file, so the folder cannot be made. That gives a
  // result of its own, apart from a folder held by someone else.
  EXPECT_EQ(nowhere.Acquire(dir_ / "blocked" / "data"), DataFolderLock::Result::Unavailable);
}

// Runs scene texts through a complete load and hands back the error lines, so that a test can
// compare them word for word.
class SceneLimitsTest : public ReliabilityTest {
 protected:
  // Builds a scene file written by the test; the problems it was refused with.
  std::vector<std::string> Refusals(const std::string& text) {
    // A new engine and loader for each call keep one scene's objects and types out of the next.
    Engine engine(log_);
    RegisterPhysicsTypes(engine.Types());
    SceneLoader loader(engine, files_, dir_);
    Write(dir_ / "scene.json", text);
    auto build = loader.Begin(dir_ / "scene.json", "scenes/test.json");
    build->BuildAll();
    EXPECT_TRUE(build->Finished());
    return build->Errors();
  }
  // The fields are pasted in as they are, so they must be valid JSON members with no comma at the
  // end.
  static std::string Area(const std::string& fields) {
    return R"({"objects": [{"name": "Lane", "components": [{"type": "ContactArea", )" + fields + "}]}]}";
  }
};

TEST_F(SceneLimitsTest, ValuesBeyondWhatThePhysicsTakesAreRefusedAtLoad) {
  // Sizes and radii start at 0, while offsets may be negative. 1e300 fits a double but not a
  // float, and the message still shows it, so the range is checked before the value is narrowed.
  const struct {
    std::string fields;
    std::string error;
  } cases[] = {
      {R"("size": [1e20, 1])",
       "scenes/test.json: /Lane: ContactArea.size: out of range: 1e+20 (this field takes 0 to 1000)"},
      {R"("size": [-1, 1])",
       "scenes/test.json: /Lane: ContactArea.size: out of range: -1 (this field takes 0 to 1000)"},
      {R"("radius": 1e300)",
       "scenes/test.json: /Lane: ContactArea.radius: out of range: 1e+300 (this field takes 0 to 1000)"},
      {R"("offset": [0, 5000])",
       "scenes/test.json: /Lane: ContactArea.offset: out of range: 5000 (this field takes -1000 to 1000)"},
  };
  for (const auto& c : cases) {
    const auto errors = Refusals(Area(c.fields));
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_EQ(errors[0], c.error);
  }
  EXPECT_TRUE(Refusals(Area(R"("size": [2, 0.5], "radius": 1)")).empty());
}

// Children nested 20,000 deep, and a field's value nested 10,000 deep: each one line, never a walk that
// could exhaust the stack.
TEST_F(SceneLimitsTest, DeeplyNestedChildrenAndValuesAreRefusedWithOneLine) {
  std::string children;
  // Each child opens an object and a list, two levels of nesting. With the two levels around them,
  // the 50th child is the one that passes 100.
  for (int i = 0; i < 20000; ++i)
    children += R"({"name": "N", "children": [)";
  // Here the brackets are all closed, so depth is the only reason left to refuse the text.
  const std::string shape = Area(R"("shape": )" + std::string(10000, '[') + std::string(10000, ']'));
  for (const std::string& text : {R"({"objects": [)" + children, shape}) {
    const auto errors = Refusals(text);
    ASSERT_EQ(errors.size(), 1u) << text.substr(0, 60);
    EXPECT_EQ(errors[0], "scenes/test.json: lists and objects nest more than 100 deep; not read");
  }
}

TEST_F(SceneLimitsTest, ObjectsNestedDeeperThanTheLimitThroughPrefabCopiesAreRefused) {
  // Forty objects deep in each file stays inside the nesting limit of one file; a copy of the second
  // prefab at the bottom of the first takes the tree past the object limit.
  const auto chain = [](int levels, const std::string& bottom) {
    // Each level costs two levels of JSON nesting, so 40 levels take about 82 of the 100 allowed
    // in one file. The two files together, however, make a tree some 80 objects deep, over the
    // limit of 64.
    std::string text;
    for (int i = 0; i < levels; ++i)
      text += R"({"name": "N", "children": [)";
    text += bottom;
    for (int i = 0; i < levels; ++i)
      text += "]}";
    return text;
  };
  fs::create_directories(dir_ / "prefabs");
  Write(dir_ / "prefabs" / "Upper.json", R"({"object": )" + chain(40, R"({"prefab": "Lower"})") + "}");
  Write(dir_ / "prefabs" / "Lower.json", R"({"object": )" + chain(40, R"({"name": "Leaf"})") + "}");
  const auto errors = Refusals(R"({"objects": [{"prefab": "Upper"}]})");
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("objects nest more than 64 deep (counting the objects of prefab copies)"),
            std::string::npos)
      << errors[0];
  // rfind from position 0 tests for a prefix: the error must name the prefab file in which the
  // limit was passed, not the scene.
  EXPECT_EQ(errors[0].rfind("prefabs/Lower.json: ", 0), 0u) << errors[0];
  // Two shallower copies build.
  Write(dir_ / "prefabs" / "Upper.json", R"({"object": )" + chain(20, R"({"prefab": "Lower"})") + "}");
  // Twenty levels in each file come to about 40 objects, under the limit of 64.
  Write(dir_ / "prefabs" / "Lower.json", R"({"object": )" + chain(20, R"({"name": "Leaf"})") + "}");
  EXPECT_TRUE(Refusals(R"({"objects": [{"prefab": "Upper"}]})").empty());
}

}  // namespace
}  // namespace lk
