// A seeded monkey over every scene of the game's assets: random taps, holds, drags, several fingers at
// once and window resizes, pushed into the input as a backend would, on the real engine. Nothing may
// crash (the sanitizer build runs it too) and the stored settings must stay a valid file. The number of
// events per scene is LANEKEEP_MONKEY_EVENTS (default 3000); the long run sets it higher
// (docs/reliability.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"

namespace lanekeep::test {
namespace {

int EventsPerScene() {
  const char* text = std::getenv("LANEKEEP_MONKEY_EVENTS");
  const int events = text ? std::atoi(text) : 0;
  return events > 0 ? events : 3000;
}

class MonkeyTest : public GameTest {
 protected:
  MonkeyTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  // Runs `events` random events on the scene loaded now, a few per frame; the events pushed.
  int Play(std::uint32_t seed, int events) {
    std::mt19937 rng(seed);
    lk::Input& input = systems->GetInput();
    lk::Screen& screen = systems->GetScreen();
    std::set<int> down;  // pointer ids held down
    const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const auto position = [&] {
      const glm::ivec2 size = screen.Size();
      // Now and then a point just off the window, where a dragged finger may end up.
      const int margin = chance(5) ? 50 : 0;
      std::uniform_real_distribution<float> x(-margin, size.x + margin), y(-margin, size.y + margin);
      return glm::vec2(x(rng), y(rng));
    };
    int pushed = 0;
    while (pushed < events) {
      const int kind = static_cast<int>(rng() % 100);
      if (kind < 3) {
        std::uniform_int_distribution<int> side(1, 4000);
        screen.SetSize({side(rng), side(rng)});
        ++pushed;
      } else if (kind < 55 || down.empty()) {
        // A new press: the mouse or one of five fingers.
        const int id = chance(40) ? lk::PointerEvent::kMouse : static_cast<int>(rng() % 5);
        input.Push({down.count(id) ? lk::PointerAction::Move : lk::PointerAction::Down, id, position()});
        down.insert(id);
        ++pushed;
      } else {
        auto it = down.begin();
        std::advance(it, static_cast<long>(rng() % down.size()));
        const int id = *it;
        if (chance(60)) {
          input.Push({lk::PointerAction::Move, id, position()});
        } else {
          input.Push({lk::PointerAction::Up, id, position()});
          down.erase(it);
        }
        ++pushed;
      }
      // Holds last frames: most frames get one or two events, some none.
      if (chance(50)) engine.Frame(kFrame);
      if (chance(2)) Frames(30);
    }
    for (int id : down)
      input.Push({lk::PointerAction::Up, id, position()});
    Frames(5);
    return pushed;
  }
};

TEST_F(MonkeyTest, EveryScenesSurvivesRandomTapsHoldsDragsTouchesAndResizes) {
  const std::vector<std::string> scenes = systems->Scenes().KnownScenes();
  ASSERT_FALSE(scenes.empty());
  const int events = EventsPerScene();
  long total = 0;
  std::uint32_t seed = 1;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene + " (seed " + std::to_string(seed) + ")");
    Load(scene);
    total += Play(seed++, events);
    // Whatever the monkey bought, won or switched off, the stored file is still whole.
    ASSERT_TRUE(settings.SaveIfPending());
    if (std::optional<std::string> text = files.ReadFile(settings.FilePath())) {
      EXPECT_TRUE(nlohmann::json::accept(*text)) << "settings.json is damaged after " << scene;
    }
  }
  RecordProperty("monkey_events", static_cast<int>(total));
  std::printf("monkey: %ld events over %zu scenes survived\n", total, scenes.size());
}

// A level's first start on a new data folder creates about ten keys, each with a save; a frame still costs
// at most one write of the file.
TEST_F(MonkeyTest, ALevelsFirstFramesWriteTheSettingsAtMostOncePerFrame) {
  Load("level2");
  const int afterLoad = settings.FileWrites();
  for (int frame = 0; frame < 120; ++frame) {
    const int before = settings.FileWrites();
    engine.Frame(kFrame);
    ASSERT_LE(settings.FileWrites() - before, 1) << "frame " << frame;
  }
  EXPECT_GE(settings.FileWrites(), afterLoad + 1);
  // Nothing of those first frames is pending: each frame's saves reached the disk at its end.
  lk::Settings reread(files, dataDir, log);
  reread.Load();
  EXPECT_EQ(reread.Entries(), settings.Entries());
}

}  // namespace
}  // namespace lanekeep::test
