// The native file layer: whole-file reads, atomic replacement, renames, folders, listings and the
// default data folder.
#include "platform/FileLayer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lk {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh temporary folder of its own, so tests neither see one another's files
// nor depend on run order. SetUp makes the folder, the test body acts on paths below dir_ through
// files_, and TearDown deletes the whole tree. FolderContent looks at the folder through
// std::filesystem rather than the layer under test, so its answer is independent of that layer.
class FileLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lanekeep-files-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's writable buffer. Only
    // after it succeeds does pattern hold the real folder name for dir_.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every entry of the test folder, to see that no temporary file is left behind.
  std::vector<std::string> FolderContent() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets tests compare the result with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  NativeFileLayer files_;
  fs::path dir_;
};

TEST_F(FileLayerTest, WrittenBytesReadBackExactly) {
  // The explicit length of 23 keeps the zero byte and what follows it; without it the string would
  // end after the first 15 bytes. The mixed line endings and the 0xff byte would show any text
  // translation.
  const std::string bytes = std::string("line 1\nline 2\r\n\0binary\xff", 23);
  ASSERT_TRUE(files_.WriteFileAtomic(dir_ / "data.bin", bytes, nullptr));
  EXPECT_TRUE(files_.Exists(dir_ / "data.bin"));
  EXPECT_EQ(files_.ReadFile(dir_ / "data.bin"), bytes);

  ASSERT_TRUE(files_.WriteFileAtomic(dir_ / "empty", "", nullptr));
  // An empty file must read as an empty string, which is distinct from the nullopt of a missing
  // one.
  EXPECT_EQ(files_.ReadFile(dir_ / "empty"), std::string());
}

TEST_F(FileLayerTest, AtomicWriteReplacesTheOldContentAndLeavesNoTemporaryFile) {
  // The long content comes first: if the second write did not drop the old bytes, "short" would be
  // followed by leftover x's.
  ASSERT_TRUE(files_.WriteFileAtomic(dir_ / "a.json", std::string(100000, 'x'), nullptr));
  ASSERT_TRUE(files_.WriteFileAtomic(dir_ / "a.json", "short", nullptr));
  EXPECT_EQ(files_.ReadFile(dir_ / "a.json"), "short");
  EXPECT_EQ(FolderContent(), std::vector<std::string>{"a.json"});
}

TEST_F(FileLayerTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(files_.Exists(dir_ / "missing"));
  EXPECT_EQ(files_.ReadFile(dir_ / "missing"), std::nullopt);
  EXPECT_EQ(files_.ReadFile(dir_), std::nullopt);  // a folder is not a file
}

// The error text has to name the path, and the failed write must not create the missing parent
// folder.
TEST_F(FileLayerTest, AtomicWriteIntoAMissingFolderFailsWithTheReason) {
  std::string error;
  EXPECT_FALSE(files_.WriteFileAtomic(dir_ / "no-such-folder" / "f", "x", &error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
  EXPECT_FALSE(files_.Exists(dir_ / "no-such-folder"));
}

TEST_F(FileLayerTest, AtomicWriteOverAFolderFailsAndKeepsIt) {
  fs::create_directory(dir_ / "taken");
  std::string error;
  EXPECT_FALSE(files_.WriteFileAtomic(dir_ / "taken", "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  // The failed write must also clean up after itself: a leftover temporary file would appear as a
  // second entry.
  EXPECT_EQ(FolderContent(), std::vector<std::string>{"taken"});
}

TEST_F(FileLayerTest, RenameMovesAndReportsAMissingSource) {
  ASSERT_TRUE(files_.WriteFileAtomic(dir_ / "from", "content", nullptr));
  ASSERT_TRUE(files_.Rename(dir_ / "from", dir_ / "to", nullptr));
  EXPECT_FALSE(files_.Exists(dir_ / "from"));
  EXPECT_EQ(files_.ReadFile(dir_ / "to"), "content");

  std::string error;
  EXPECT_FALSE(files_.Rename(dir_ / "from", dir_ / "elsewhere", &error));
  EXPECT_NE(error.find("from"), std::string::npos) << error;
}

TEST_F(FileLayerTest, CreateDirectoriesMakesParentsAndRefusesAFile) {
  std::string error;
  EXPECT_TRUE(files_.CreateDirectories(dir_ / "a" / "b" / "c", &error)) << error;
  EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b" / "c"));
  EXPECT_TRUE(files_.CreateDirectories(dir_ / "a" / "b", &error)) << "an existing folder is fine";

  ASSERT_TRUE(files_.WriteFileAtomic(dir_ / "plain", "x", nullptr));
  EXPECT_FALSE(files_.CreateDirectories(dir_ / "plain", &error));
  EXPECT_NE(error.find("plain"), std::string::npos) << error;
  // Here a plain file stands where a parent folder is needed, so creation fails one level further
  // down.
  EXPECT_FALSE(files_.CreateDirectories(dir_ / "plain" / "sub", &error));
}

TEST_F(FileLayerTest, ListFilesGivesSortedNamesWithTheExtension) {
  // "json" has no dot and "a.json.bak" ends in another extension, so neither may match ".json".
  for (const char* name :
       {"level2.json", "level10.json", "Loading.json", "notes.txt", "json", "a.json.bak"}) {
    ASSERT_TRUE(files_.WriteFileAtomic(dir_ / name, "{}", nullptr));
  }
  fs::create_directory(dir_ / "folder.json");  // folders are not listed
  // The order is by character code, not by number or alphabet: 'L' sorts before 'l', and "level10"
  // before "level2" because '1' is less than '2'.
  const std::vector<std::string> expected = {"Loading.json", "level10.json", "level2.json"};
  EXPECT_EQ(files_.ListFiles(dir_, ".json"), expected);
  // The extension may be given with or without its dot.
  EXPECT_EQ(files_.ListFiles(dir_, "json"), expected);
  EXPECT_EQ(files_.ListFiles(dir_, ".txt"), std::vector<std::string>{"notes.txt"});
  // An empty extension matches all six files written above; folder.json is still left out.
  EXPECT_EQ(files_.ListFiles(dir_, "").size(), 6u);
  EXPECT_TRUE(files_.ListFiles(dir_ / "missing", ".json").empty());
}

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive the
  // setenv below. A null value unsets the variable, while "" sets it to empty; the cases below
  // need both. Only the name's pointer is kept, so it must outlive this object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty old_ means the variable did not exist before, so it is removed again rather than set
  // to "".
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct DataDirCase {
  const char* name;
  const char* xdgDataHome;  // nullptr: unset
  const char* home;
  const char* expected;
};

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDirTest, FollowsTheUsersDataFolder) {
  const DataDirCase& param = GetParam();
  // The environment belongs to the whole process, so both guards must stay alive until
  // DefaultDataDir has read it.
  ScopedEnv xdg("XDG_DATA_HOME", param.xdgDataHome);
  ScopedEnv home("HOME", param.home);
  EXPECT_EQ(DefaultDataDir(), fs::path(param.expected));
}

// An absolute XDG_DATA_HOME wins; unset, empty and relative values all fall through to HOME, and
// an unset or empty HOME to a folder under the current one. The lambda turns each case's name into
// the test's name suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDirTest,
    ::testing::Values(DataDirCase{"Xdg", "/data/xdg", "/home/p", "/data/xdg/lanekeep"},
                      DataDirCase{"XdgUnset", nullptr, "/home/p", "/home/p/.local/share/lanekeep"},
                      DataDirCase{"XdgEmpty", "", "/home/p", "/home/p/.local/share/lanekeep"},
                      DataDirCase{"XdgRelative", "rel/dir", "/home/p", "/home/p/.local/share/lanekeep"},
                      DataDirCase{"NoHome", nullptr, nullptr, "./lanekeep-data"},
                      DataDirCase{"EmptyHome", nullptr, "", "./lanekeep-data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
