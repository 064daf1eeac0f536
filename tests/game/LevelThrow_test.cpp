// Throwing items in the real level 2: a drag from an item button to a goblin, released there, flies the
// item from the thrower, bursts its blast on the goblin with the blast's tag, spends one item, and the
// blast puts itself away again so the next throw of that kind bursts too.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace lanekeep::test {
namespace {

struct ThrowCase {
  const char* name;
  const char* button;  // the item button on the level canvas
  const char* blast;   // the thrower's blast of that item
  const char* tag;     // what the goblins react to
  const char* stock;   // the stored count
};

class LevelThrowTest : public GameTest, public ::testing::WithParamInterface<ThrowCase> {
 protected:
  LevelThrowTest() : GameTest(LANEKEEP_ASSETS_DIR) {
    for (const char* key : {"boom", "fire", "tulanh", "bantay"})
      settings.Write(key, 1);
    for (const char* key : {"countboom", "countfire", "counttulanh"})
      settings.Write(key, 3);
  }

  glm::vec2 ControlOnScreen(const std::string& path) const {
    lk::UiLayout layout;
    const lk::UiFrame& frame = layout.Of(*Find(path));
    return frame.canvas->CanvasToScreen(frame.rect.Center());
  }
  glm::vec2 WorldOnScreen(const lk::Object& object) const {
    return lk::Camera::Main(engine)->WorldToScreen(object.GetTransform().Position());
  }
  void Push(lk::PointerAction action, glm::vec2 screen) {
    systems->GetInput().Push({action, lk::PointerEvent::kMouse, screen});
    Frames(2);
  }
  // The first goblin of the first wave that has walked onto the field.
  lk::Object* WalkingGoblin() const {
    const lk::Object* wave = Find("/Waves/Wave1");
    for (std::size_t i = 0; wave && i < wave->ChildCount(); ++i) {
      lk::Object* goblin = wave->Child(i);
      if (goblin->ActiveInHierarchy() && goblin->GetTransform().Position().x < 6.0f) return goblin;
    }
    return nullptr;
  }
};

TEST_P(LevelThrowTest, ADragFromTheItemButtonThrowsItOntoTheGoblin) {
  const ThrowCase& c = GetParam();
  Load("level2");
  lk::Object* goblin = nullptr;
  RunUntil([&] { return (goblin = WalkingGoblin()) != nullptr; }, 20.0);
  ASSERT_NE(goblin, nullptr) << "no goblin walked in";
  auto& enemy = *goblin->GetComponent<GoblinControler>();
  const float health = enemy.dameGoblin;

  Push(lk::PointerAction::Down, ControlOnScreen(c.button));
  Push(lk::PointerAction::Move, WorldOnScreen(*goblin));
  const glm::vec2 aimed(goblin->GetTransform().Position());
  Push(lk::PointerAction::Up, WorldOnScreen(*goblin));
  EXPECT_EQ(settings.Read(c.stock), 2);

  lk::Object& blast = *Find(c.blast);
  EXPECT_EQ(blast.Tag(), c.tag);
  RunUntil([&] { return blast.ActiveSelf(); }, 3.0);
  ASSERT_TRUE(blast.ActiveSelf()) << "the item never burst";
  // Where the finger let go (the goblin walked on meanwhile), give or take a frame of flight.
  EXPECT_LT(glm::distance(glm::vec2(blast.GetTransform().Position()), aimed), 0.5f) << "it burst elsewhere";
  Frames(3);
  EXPECT_TRUE(enemy.dameGoblin < health || enemy.isfire || enemy.istulanh) << "the blast did nothing to it";

  // The blast hides itself, ready for the next throw of its kind.
  Seconds(1.2);
  EXPECT_FALSE(blast.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Items, LevelThrowTest,
                         ::testing::Values(ThrowCase{"bomb", "/Canvas/ItemsBar/Bomb", "/Thrower/Blasts/Bomb",
                                                     "bumboom", "countboom"},
                                           ThrowCase{"fire", "/Canvas/ItemsBar/Fire",
                                                     "/Thrower/Blasts/Bottle", "bumfire", "countfire"},
                                           ThrowCase{"freezer", "/Canvas/ItemsBar/Freezer",
                                                     "/Thrower/Blasts/Freezer", "itemtulanh", "counttulanh"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanekeep::test
