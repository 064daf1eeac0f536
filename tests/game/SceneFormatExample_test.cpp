// The complete example of docs/scene-format.md loads as written: the test takes the two JSON blocks of that
// section from the page itself, writes them as an assets folder and plays the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"

namespace lanekeep::test {
namespace {

// The ```json blocks of the section that starts with `heading`, in order.
std::vector<std::string> JsonBlocks(const std::filesystem::path& page, const std::string& heading) {
  std::ifstream in(page);
  std::string line;
  std::vector<std::string> blocks;
  bool inSection = false, inBlock = false;
  std::ostringstream block;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == heading;
    if (!inSection) continue;
    if (!inBlock && line == "```json") {
      inBlock = true;
      block.str("");
    } else if (inBlock && line == "```") {
      inBlock = false;
      blocks.push_back(block.str());
    } else if (inBlock) {
      block << line << '\n';
    }
  }
  return blocks;
}

// One folder per test process.
std::filesystem::path ExampleDir() {
  return std::filesystem::temp_directory_path() / ("scene-format-example-" + std::to_string(::getpid()));
}

std::filesystem::path WriteExample() {
  const auto page = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / ".." / ".." / "docs" / "scene-format.md";
  const std::vector<std::string> blocks = JsonBlocks(page, "## A complete example");
  const auto dir = ExampleDir();
  std::filesystem::create_directories(dir / "prefabs");
  std::filesystem::create_directories(dir / "scenes");
  if (blocks.size() == 2) {
    std::ofstream(dir / "prefabs" / "Goblin.json") << blocks[0];
    std::ofstream(dir / "scenes" / "level2.json") << blocks[1];
  }
  return dir;
}

class SceneFormatExampleTest : public GameTest {
 protected:
  SceneFormatExampleTest() : GameTest(WriteExample()) {}
  ~SceneFormatExampleTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(ExampleDir(), ignored);
  }
};

TEST_F(SceneFormatExampleTest, TheCompleteExampleLoadsAndItsWaveWalksIn) {
  Load("level2");
  Frames(3);
  lk::Object* slow = Find("/Waves/Wave1/Goblin1 (1)");
  lk::Object* fast = Find("/Waves/Wave1/Goblin1 (2)");
  ASSERT_NE(slow, nullptr);
  ASSERT_NE(fast, nullptr);
  EXPECT_TRUE(slow->ActiveSelf() && fast->ActiveSelf()) << "the spawner showed its first wave";
  EXPECT_FLOAT_EQ(slow->GetComponent<GoblinControler>()->speed, 0.8f);
  EXPECT_FLOAT_EQ(fast->GetComponent<GoblinControler>()->speed, 1.2f) << "the override";
  // Each copy's bar reference stays inside that copy.
  EXPECT_EQ(fast->GetComponent<GoblinControler>()->HouseHeath.Get(),
            Find("/Waves/Wave1/Goblin1 (2)/Bar/Fill")->GetComponent<lk::UiImage>());
  EXPECT_TRUE(fast->GetComponent<GoblinControler>()->startmove) << "sent to its lane target";
}

}  // namespace
}  // namespace lanekeep::test
