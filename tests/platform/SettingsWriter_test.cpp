// The frame's save on the background writer: the frame returns once the bytes are written, the syncs and
// the rename finish beside it, and still nothing is lost: a kill after the save returned leaves a whole
// temporary file that the next start puts in place, saves land in order, and an orderly end waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FolderFixture.h"
#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// The native layer on a slow disk: each commit waits before it syncs, and says how many temporary files
// of a save were in the folder when it began.
class SlowDisk : public NativeFileLayer {
 public:
  explicit SlowDisk(std::chrono::milliseconds delay) : delay_(delay) {}
  bool CommitStaged(StagedFile& staged, std::string* error) override {
    int temps = 0;
    for (const std::string& name : ListFiles(staged.target.parent_path(), ""))
      temps += name.rfind("settings.json.tmp-", 0) == 0 ? 1 : 0;
    mostTemps = std::max(mostTemps.load(), temps);
    std::this_thread::sleep_for(delay_);
    if (failNext.exchange(false)) {
      DiscardStaged(staged);
      if (error) *error = "the disk refused it";
      return false;
    }
    return NativeFileLayer::CommitStaged(staged, error);
  }
  std::atomic<int> mostTemps{0};
  std::atomic<bool> failNext{false};

 private:
  std::chrono::milliseconds delay_;
};

std::vector<std::string> TempFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("settings.json.tmp", 0) == 0) names.push_back(name);
  }
  return names;
}

class SettingsWriterTest : public FolderTest {
 protected:
  SettingsWriterTest() : FolderTest("writer") {}

  // What the next start of the game sees: the interrupted save finished, then the file read.
  int32_t ReadAtNextStart(const std::string& key) {
    Settings settings(files_, dir_, log_);
    settings.FinishInterruptedSave();
    settings.Load();
    return settings.Read(key);
  }
  void SaveDirectly(const std::string& key, int32_t value) {
    Settings settings(files_, dir_, log_);
    settings.Load();
    settings.Write(key, value);
    ASSERT_TRUE(settings.Save());
  }
  // One frame's save, as the engine asks for it.
  static bool SaveInAFrame(Settings& settings, const std::string& key, int32_t value) {
    settings.BeginBatch();
    settings.Write(key, value);
    settings.Save();
    return settings.EndBatch();
  }
  fs::path File() const { return dir_ / "settings.json"; }
};

// A child process that saves in a frame, on a disk that never finishes a sync in time, and is killed the
// moment the frame's save has returned: the file on disk is still the old one, and the next start takes
// the whole temporary file.
TEST_F(SettingsWriterTest, AKillRightAfterTheFramesSaveReturnedLosesNothing) {
  for (const bool slowDisk : {true, false}) {
    SCOPED_TRACE(slowDisk ? "the writer is still syncing at the kill" : "the writer may have finished");
    SaveDirectly("coinsum", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SlowDisk slow(std::chrono::hours(1));
      NativeFileLayer native;
      FileLayer& files = slowDisk ? static_cast<FileLayer&>(slow) : native;
      Log quiet;
      quiet.SetSink(nullptr);
      Settings settings(files, dir_, quiet);
      settings.Load();
      settings.WriteInTheBackground();
      if (!SaveInAFrame(settings, "coinsum", 4242)) _exit(1);
      raise(SIGKILL);
      _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
    if (slowDisk) {
      Settings before(files_, dir_, log_);
      before.Load();
      EXPECT_EQ(before.Read("coinsum"), 1) << "the rename happened before the kill";
      EXPECT_EQ(TempFiles(dir_).size(), 1u);
    }
    EXPECT_EQ(ReadAtNextStart("coinsum"), 4242);
    EXPECT_TRUE(TempFiles(dir_).empty());
    if (slowDisk) EXPECT_TRUE(log_.Contains("finished the save a stopped run left"));
    log_.ClearCaptured();
  }
}

// Killed at random moments while saving frame after frame; after each frame's save returned the child
// tells the parent which batch it was. The next start never sees less than the last batch told, and
// every key of the file comes from one batch.
TEST_F(SettingsWriterTest, RandomKillsNeverLoseAReturnedSave) {
  std::mt19937 delays(7);
  int32_t lastSeen = 0;
  for (int round = 0; round < 12; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      NativeFileLayer files;
      Log quiet;
      quiet.SetSink(nullptr);
      Settings settings(files, dir_, quiet);
      settings.FinishInterruptedSave();
      settings.Load();
      settings.WriteInTheBackground();
      for (int32_t batch = settings.Read("key0") + 1;; ++batch) {
        settings.BeginBatch();
        for (int key = 0; key < 20; ++key) {
          settings.Write("key" + std::to_string(key), batch);
          settings.Save();
        }
        if (!settings.EndBatch()) _exit(1);
        if (write(pipeEnds[1], &batch, sizeof batch) != sizeof batch) _exit(2);
      }
    }
    close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + delays() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;
    int32_t told = 0;
    for (int32_t batch = 0; read(pipeEnds[0], &batch, sizeof batch) == sizeof batch;)
      told = batch;
    close(pipeEnds[0]);

    Settings next(files_, dir_, log_);
    next.FinishInterruptedSave();
    next.Load();
    const int32_t batch = next.Read("key0");
    EXPECT_GE(batch, told) << "round " << round << " lost a save that had returned";
    EXPECT_GE(batch, lastSeen) << "round " << round;
    for (const auto& [key, value] : next.Entries())
      EXPECT_EQ(value, batch) << key << " in round " << round;
    EXPECT_FALSE(log_.Contains("is damaged")) << "round " << round;
    lastSeen = batch;
  }
  EXPECT_GT(lastSeen, 0) << "no save returned in any round";
}

// What a stopped run may leave beside settings.json (which holds coinsum 1): only a whole save of the
// name a save gives, newer than the file, is taken; every leftover is removed.
TEST_F(SettingsWriterTest, OnlyAWholeNewerSaveIsTakenAtTheNextStart) {
  const std::string whole = "{\n  \"coinsum\": 9\n}\n";
  const struct {
    const char* what;
    std::string name;
    std::string text;
    bool older;
    int32_t seen;
  } cases[] = {
      {"a whole save", "settings.json.tmp-77-3", whole, false, 9},
      {"a save cut short", "settings.json.tmp-77-3", "{\n  \"coinsum\": 9\n", false, 1},
      {"cut before its newline", "settings.json.tmp-77-3", "{\n  \"coinsum\": 9\n}", false, 1},
      {"an empty file", "settings.json.tmp-77-3", "", false, 1},
      {"valid JSON no save writes", "settings.json.tmp-77-3", "{\"coinsum\": 9}", false, 1},
      {"a value out of range", "settings.json.tmp-77-3", "{\n  \"coinsum\": 9999999999\n}\n", false, 1},
      {"another name", "settings.json.tmp-editor", whole, false, 1},
      {"older than settings.json", "settings.json.tmp-77-3", whole, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveDirectly("coinsum", 1);
    const fs::path leftover = dir_ / c.name;
    {
      const int fd = ::open(leftover.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
      ::close(fd);
    }
    if (c.older) fs::last_write_time(leftover, fs::last_write_time(File()) - std::chrono::hours(1));
    EXPECT_EQ(ReadAtNextStart("coinsum"), c.seen);
    EXPECT_TRUE(TempFiles(dir_).empty());
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.damaged"));
  }
}

// Saves of frames that follow each other faster than the disk syncs: each waits for the one before, so
// at most one temporary file is ever waiting and the newest save is the one on disk.
TEST_F(SettingsWriterTest, QuickSavesLandInOrderAndKeepTheNewest) {
  SlowDisk disk(std::chrono::milliseconds(20));
  Engine engine(log_);
  Settings settings(disk, dir_, log_);
  settings.Load();
  settings.WriteInTheBackground();
  engine.SetSettings(&settings);
  int32_t frame = 0;
  engine.AddHook(Phase::Input, [&] {
    settings.Write("coinsum", ++frame);
    settings.Save();
  });
  for (int i = 0; i < 5; ++i)
    engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(settings.FileWrites(), 5);
  EXPECT_TRUE(settings.Flush());
  EXPECT_EQ(disk.mostTemps.load(), 1);
  EXPECT_EQ(ReadAtNextStart("coinsum"), 5);
  EXPECT_TRUE(TempFiles(dir_).empty());
}

// An orderly end waits for the writer: SaveIfPending, and a store that goes away.
TEST_F(SettingsWriterTest, AnOrderlyEndWaitsForTheWriter) {
  SlowDisk disk(std::chrono::milliseconds(100));
  {
    Settings settings(disk, dir_, log_);
    settings.Load();
    settings.WriteInTheBackground();
    ASSERT_TRUE(SaveInAFrame(settings, "coinsum", 7));
    EXPECT_FALSE(fs::exists(File())) << "the frame waited for the disk";
    settings.Write("RemoveAD", 1);
    EXPECT_TRUE(settings.SaveIfPending());
    EXPECT_EQ(ReadAtNextStart("coinsum"), 7);
    EXPECT_EQ(ReadAtNextStart("RemoveAD"), 1);
    ASSERT_TRUE(SaveInAFrame(settings, "coinsum", 8));
  }
  EXPECT_EQ(ReadAtNextStart("coinsum"), 8);
}

// A sync that fails on the writer is reported on the game's thread at the next frame's end, the writes
// are pending again, and the exit path saves them.
TEST_F(SettingsWriterTest, AFailedBackgroundSaveIsReportedAndRetried) {
  SlowDisk disk(std::chrono::milliseconds(0));
  Settings settings(disk, dir_, log_);
  settings.Load();
  settings.WriteInTheBackground();
  disk.failNext = true;
  ASSERT_TRUE(SaveInAFrame(settings, "coinsum", 5));
  EXPECT_FALSE(settings.Flush());
  EXPECT_TRUE(settings.HasPendingWrites());
  EXPECT_TRUE(log_.Contains("settings not saved to " + File().string() + ": the disk refused it"));
  EXPECT_TRUE(settings.SaveIfPending());
  EXPECT_TRUE(log_.Contains("settings saved again"));
  EXPECT_EQ(ReadAtNextStart("coinsum"), 5);
}

}  // namespace
}  // namespace lk
