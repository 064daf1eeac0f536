// The stored settings: reads and writes, saving and reloading, damaged files, and that a save is
// atomic under a hard kill and happens on an orderly exit.
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "FolderFixture.h"
#include "platform/ExitSignals.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// The tests change values through one store, then open a second on the same folder to learn what
// reached the disk, since the two share nothing but the file. Raw bytes go in and out through the
// two helpers at the top, so damaged content can be planted and the exact file text compared. The
// parameterised suites rerun one body per kind of damage and per stop signal. The kill and exit
// tests run a store in a forked child with a file layer and log of its own, and the parent judges
// it only by its wait status and the file it leaves.
std::string ReadBytes(const fs::path& path) {
  NativeFileLayer files;
  // The placeholder makes an absent file fail a comparison with a readable message, and keeps it
  // distinct from a file that exists but is empty.
  return files.ReadFile(path).value_or("<missing>");
}

// A failed assertion returns from this helper only, so the calling test runs on with the failure
// recorded. The helper returns void because ASSERT macros need that.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  NativeFileLayer files;
  ASSERT_TRUE(files.WriteFileAtomic(path, bytes, nullptr));
}

// Stores from Open share the fixture's folder, file layer and log. A second Open therefore acts as
// a restart, and a log check covers messages from every store opened so far in the test.
class SettingsTest : public FolderTest {
 protected:
  SettingsTest() : FolderTest("settings") {}

  // A store on the test folder, loaded as the app would at start.
  Settings Open() {
    Settings settings(files_, dir_, log_);
    settings.Load();
    return settings;
  }
  fs::path File() const { return dir_ / "settings.json"; }
};

TEST_F(SettingsTest, AbsentKeyReadsZero) {
  Settings settings = Open();
  EXPECT_EQ(settings.Read("never-written"), 0);
  // Read gives 0 for an absent key as well as for a stored 0, so Exists is what tells them apart.
  EXPECT_FALSE(settings.Exists("never-written"));
  EXPECT_TRUE(settings.Entries().empty());
  EXPECT_FALSE(settings.HasPendingWrites());
}

TEST_F(SettingsTest, WriteIsSeenAtOnceAndReachesDiskOnlyOnSave) {
  Settings settings = Open();
  settings.Write("coins", 3000);
  EXPECT_EQ(settings.Read("coins"), 3000);
  EXPECT_TRUE(settings.Exists("coins"));
  EXPECT_TRUE(settings.HasPendingWrites());
  EXPECT_FALSE(fs::exists(File()));
  // Opening a second store before the save shows that the pending 3000 lives only in the first
  // one's memory.
  EXPECT_EQ(Open().Read("coins"), 0);

  ASSERT_TRUE(settings.Save());
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_EQ(Open().Read("coins"), 3000);
}

TEST_F(SettingsTest, SavedValuesReadBackInANewStore) {
  // The two spellings of one word must stay separate keys, the quotes must survive JSON escaping,
  // and the limits -2147483648 and 2147483647 must pass the range check. The 0 must come back as a
  // present key.
  const std::map<std::string, int32_t> values = {
      {"zero", 0},
      {"negative", -17},
      {"max", std::numeric_limits<int32_t>::max()},
      {"min", std::numeric_limits<int32_t>::min()},
      {"CaseSensitive", 1},
      {"casesensitive", 2},
      {"with \"quotes\" and spaces", 3},
  };
  Settings settings = Open();
  for (const auto& [key, value] : values)
    settings.Write(key, value);
  ASSERT_TRUE(settings.Save());

  Settings reloaded = Open();
  EXPECT_EQ(reloaded.Entries(), values);
  EXPECT_TRUE(reloaded.Exists("zero"));
  // The first Open found no file at all, so this also shows that a first start is not reported as
  // a problem.
  EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(SettingsTest, FileIsSortedIndentedJsonWithTrailingNewline) {
  Settings settings = Open();
  // Written in reverse order, so the expected text can only come from sorting the keys.
  settings.Write("music", 1);
  settings.Write("coins", -5);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ReadBytes(File()), "{\n  \"coins\": -5,\n  \"music\": 1\n}\n");
}

TEST_F(SettingsTest, SaveCreatesMissingFolders) {
  // Built by hand because Open is tied to the fixture folder. Load runs here while neither "a" nor
  // "b" exists.
  Settings settings(files_, dir_ / "a" / "b", log_);
  settings.Load();
  settings.Write("k", 7);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ReadBytes(dir_ / "a" / "b" / "settings.json"), "{\n  \"k\": 7\n}\n");
}

TEST_F(SettingsTest, InitKeyWritesAndSavesOnlyWhenAbsent) {
  Settings settings = Open();
  settings.InitKey("coins", 3000);
  EXPECT_EQ(settings.Read("coins"), 3000);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_EQ(Open().Read("coins"), 3000);

  // A present key keeps its value, 0 included, and nothing is saved for it: the unrelated pending
  // write below stays pending.
  settings.Write("coins", 0);
  ASSERT_TRUE(settings.Save());
  // This key is a probe: if InitKey saved for a key already present, the pending flag would clear
  // and "pending" would turn up in the reloaded store.
  settings.Write("pending", 9);
  settings.InitKey("coins", 3000);
  EXPECT_EQ(settings.Read("coins"), 0);
  EXPECT_TRUE(settings.HasPendingWrites());
  Settings reloaded = Open();
  EXPECT_EQ(reloaded.Read("coins"), 0);
  EXPECT_FALSE(reloaded.Exists("pending"));
}

TEST_F(SettingsTest, SaveIfPendingWritesOnlyWhenSomethingChanged) {
  Settings settings = Open();
  // Having nothing to save counts as success, and no empty file is created for it.
  EXPECT_TRUE(settings.SaveIfPending());
  EXPECT_FALSE(fs::exists(File()));

  settings.Write("k", 4);
  EXPECT_TRUE(settings.SaveIfPending());
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_EQ(Open().Read("k"), 4);
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeepsWritesPending) {
  // A plain file where the folder should be makes the folder impossible to create.
  const fs::path blocked = dir_ / "blocked";
  WriteBytes(blocked, "not a folder");
  Settings settings(files_, blocked, log_);
  settings.Load();
  settings.Write("k", 5);

  EXPECT_FALSE(settings.Save());
  EXPECT_TRUE(log_.Contains((blocked / "settings.json").string()));
  EXPECT_TRUE(settings.HasPendingWrites());
  EXPECT_EQ(settings.Read("k"), 5);

  // With the obstacle gone, the retry needs no new Write. Had the failed save cleared the pending
  // state, SaveIfPending would return true without writing and the byte check would read
  // "<missing>".
  fs::remove(blocked);
  EXPECT_TRUE(settings.SaveIfPending());
  EXPECT_EQ(ReadBytes(blocked / "settings.json"), "{\n  \"k\": 5\n}\n");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* problem;  // a part of the reported reason
};

class SettingsDamagedTest : public SettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SettingsDamagedTest, IsReportedSetAsideAndReplacedByDefaults) {
  const DamagedCase& damage = GetParam();
  const fs::path firstCopy = dir_ / "settings.json.damaged";
  const fs::path secondCopy = dir_ / "settings.json.damaged-2";
  WriteBytes(File(), damage.bytes);

  Settings settings = Open();
  EXPECT_TRUE(log_.Contains(File().string())) << ::testing::PrintToString(log_.Captured());
  EXPECT_TRUE(log_.Contains(damage.problem)) << ::testing::PrintToString(log_.Captured());
  EXPECT_TRUE(settings.Entries().empty());
  // The damaged file has left its place, so the next save cannot overwrite the evidence.
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(ReadBytes(firstCopy), damage.bytes);

  settings.Write("k", 1);
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(Open().Read("k"), 1);

  // A second damage goes beside the first copy, which is never overwritten.
  const std::string secondBytes = damage.bytes + " ";
  WriteBytes(File(), secondBytes);
  EXPECT_TRUE(Open().Entries().empty());
  EXPECT_EQ(ReadBytes(firstCopy), damage.bytes);
  EXPECT_EQ(ReadBytes(secondCopy), secondBytes);
}

// One bad entry rejects the whole file: in NullValue the good "ok" is dropped too. 2147483648 and
// -2147483649 lie one step outside the 32-bit range and are reported as out of range.
// 99999999999999999999 fits no 64-bit integer, so the JSON library parses it as a floating-point
// number and it gets the "not a 32-bit integer" message instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDamagedTest,
    ::testing::Values(
        DamagedCase{"Garbage", "coins=3000\x01\xff", "not valid JSON"},
        DamagedCase{"Truncated", "{\"coins\": 30", "not valid JSON"},
        DamagedCase{"Array", "[1, 2, 3]", "found a JSON array"},
        DamagedCase{"Number", "42", "found a JSON number"},
        DamagedCase{"StringValue", "{\"coins\": \"3000\"}", "\"coins\" is not a 32-bit integer"},
        DamagedCase{"FractionValue", "{\"coins\": 1.5}", "\"coins\" is not a 32-bit integer"},
        DamagedCase{"NullValue", "{\"ok\": 1, \"bad\": null}", "\"bad\" is not a 32-bit integer"},
        DamagedCase{"AboveInt32", "{\"coins\": 2147483648}", "\"coins\" is out of the 32-bit"},
        DamagedCase{"BelowInt32", "{\"coins\": -2147483649}", "\"coins\" is out of the 32-bit"},
        DamagedCase{"AboveInt64", "{\"coins\": 99999999999999999999}", "\"coins\" is not a 32-bit"},
        DamagedCase{"Empty", "", "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, EachFurtherDamageTakesTheNextFreeName) {
  for (int round = 1; round <= 3; ++round) {
    WriteBytes(File(), "damage " + std::to_string(round));
    // The store is thrown away; loading is wanted for its side effect of moving the file, which
    // frees the name for the next round.
    Open();
  }
  EXPECT_EQ(ReadBytes(dir_ / "settings.json.damaged"), "damage 1");
  EXPECT_EQ(ReadBytes(dir_ / "settings.json.damaged-2"), "damage 2");
  EXPECT_EQ(ReadBytes(dir_ / "settings.json.damaged-3"), "damage 3");
}

TEST_F(SettingsTest, UnreadableFileIsSetAsideToo) {
  fs::create_directory(File());  // a folder in the file's place cannot be read as a file
  Settings settings = Open();
  EXPECT_TRUE(log_.Contains("cannot be read"));
  // The entry set aside is still a folder. Its move frees the name, which lets the save below put
  // a plain file there.
  EXPECT_TRUE(fs::is_directory(dir_ / "settings.json.damaged"));
  settings.Write("k", 2);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(Open().Read("k"), 2);
}

// Runs body in a child process that ends with _exit, so the test framework's state is not shared.
template <typename Body>
pid_t Spawn(Body body) {
  // A failed fork returns a negative pid to the caller, hence the callers' check that it is above
  // 0.
  const pid_t pid = fork();
  if (pid == 0) {
    // Stays 3 when the body throws, a code that the bodies below do not return themselves.
    int code = 3;
    try {
      code = body();
    } catch (...) {
    }
    // Skips exit handlers and the flushing of stdio buffers copied from the parent, which would
    // otherwise print pending output twice.
    _exit(code);
  }
  return pid;
}

// Writes batches of keys, all with the batch number, and saves each batch, until killed.
int SaveBatchesForever(const fs::path& dir) {
  NativeFileLayer files;
  Log quiet;
  quiet.SetSink(nullptr);
  Settings settings(files, dir, quiet);
  settings.Load();
  constexpr int kKeys = 40;
  // Numbering resumes from the file: with none, Read gives 0 and the first batch is 1; after a
  // kill that left batch 57, the next child starts at 58. Numbers therefore never fall unless
  // saved data is lost.
  for (int32_t batch = settings.Read("key0") + 1;; ++batch) {
    for (int key = 0; key < kKeys; ++key)
      settings.Write("key" + std::to_string(key), batch);
    // Saving only after all 40 writes means that no file with mixed numbers is ever a legitimate
    // state.
    if (!settings.Save()) return 1;
  }
}

// The file is absent or valid JSON in which every key holds the same batch number; gives that number.
int32_t ExpectConsistentSnapshot(const fs::path& file) {
  NativeFileLayer files;
  const auto text = files.ReadFile(file);
  // A kill before the first save completes leaves no file, which is valid and counts as batch 0.
  if (!text) return 0;
  // With exceptions turned off, broken text gives a discarded value, which is not an object and
  // fails the next check.
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  EXPECT_TRUE(document.is_object()) << *text;
  if (!document.is_object() || document.empty()) return 0;
  const int32_t batch = document.begin()->get<int32_t>();
  for (const auto& [key, value] : document.items())
    EXPECT_EQ(value.get<int32_t>(), batch) << key;
  return batch;
}

TEST_F(SettingsTest, HardKillDuringSavesLeavesAConsistentFile) {
  // The fixed seed repeats the same delays on each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 delays(20240607u);
  constexpr int kRounds = 30;
  int32_t lastBatch = 0;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = Spawn([&] { return SaveBatchesForever(dir_); });
    ASSERT_GT(child, 0);
    // Waits 500 to 20499 microseconds, so kills land at varied points of start-up and saving.
    std::this_thread::sleep_for(std::chrono::microseconds(500 + delays() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the file is read, or a save could still replace it during the
    // checks.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;

    const int32_t batch = ExpectConsistentSnapshot(File());
    // Equal is allowed, because a child may die before it completes a save.
    EXPECT_GE(batch, lastBatch) << "a kill lost saved batches in round " << round;
    lastBatch = batch;
    // Each child loads the file when it starts, so a torn file from an earlier round would have
    // been moved here.
    ASSERT_FALSE(fs::exists(dir_ / "settings.json.damaged")) << "round " << round;
  }
  // Guards against an empty pass in which each child died too early to save.
  EXPECT_GT(lastBatch, 0) << "no save completed in any round";
}

class SettingsExitTest : public SettingsTest, public ::testing::WithParamInterface<int> {};

// The child writes without saving, then waits for a stop request and flushes, as the app loop does.
int WriteThenFlushOnStop(const fs::path& dir, int readyPipe) {
  NativeFileLayer files;
  Log quiet;
  quiet.SetSink(nullptr);
  Settings settings(files, dir, quiet);
  settings.Load();
  settings.Write("coins", 4321);
  settings.Write("flag", 1);
  // The handlers must be in place before the ready byte goes out; otherwise the parent's signal
  // could end the process by its default action, with the writes unsaved.
  if (!ExitSignals::Install()) return 4;
  const char ready = 'r';
  if (write(readyPipe, &ready, 1) != 1) return 5;
  while (!ExitSignals::Requested())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Each failure has its own exit code, so the status seen by the parent names the step that
  // failed.
  return settings.SaveIfPending() ? 0 : 6;
}

TEST_P(SettingsExitTest, PendingWritesAreSavedOnOrderlyExit) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = Spawn([&] {
    close(ready[0]);
    return WriteThenFlushOnStop(dir_, ready[1]);
  });
  ASSERT_GT(child, 0);
  // With the parent's write end closed, a child that dies early makes the read return 0. Left
  // open, it would block the read forever.
  close(ready[1]);
  char byte = 0;
  const bool childReady = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  EXPECT_TRUE(childReady) << "the child did not get ready";
  EXPECT_FALSE(fs::exists(File())) << "the writes were saved before the stop request";

  // A child that never got ready might not react to the signal, so it is killed outright to keep
  // waitpid from hanging.
  kill(child, childReady ? GetParam() : SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 0);

  Settings reloaded = Open();
  EXPECT_EQ(reloaded.Read("coins"), 4321);
  EXPECT_EQ(reloaded.Read("flag"), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SettingsExitTest, ::testing::Values(SIGTERM, SIGINT), [](const auto& info) {
  // Anything but SIGTERM is named SIGINT, so a further signal needs its own branch to keep the
  // names unique.
  return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
});

}  // namespace
}  // namespace lk
