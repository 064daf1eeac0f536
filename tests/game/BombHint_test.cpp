// The bomb's tutorial hand in the real levels: the first bomb pickup of a career shows the hand over the bomb
// button, the hand lets taps through to the button under it, and the first bomb thrown puts it away for good.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "game/GameFixture.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace lanekeep::test {
namespace {

constexpr const char* kHand = "/Canvas/ItemsBar/BombHint";

class BombHintTest : public GameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  BombHintTest() : GameTest(LANEKEEP_ASSETS_DIR) {
    settings.Write("openlevel", 30);
    settings.Write("boom", 1);
    settings.Write("countboom", 2);
  }

  glm::vec2 ControlOnScreen(const std::string& path) const {
    lk::UiLayout layout;
    const lk::UiFrame& frame = layout.Of(*Find(path));
    return frame.canvas->CanvasToScreen(frame.rect.Center());
  }
  void Push(lk::PointerAction action, glm::vec2 screen) {
    systems->GetInput().Push({action, lk::PointerEvent::kMouse, screen});
    Frames(2);
  }
  // Sends the level's bomb pickup on its way to the bomb counter, as a shot item carrier drops it.
  void CollectBombPickup() {
    lk::Object& pickup = *Find("/Manager/Reveals/PickupBoom");
    pickup.GetTransform().SetPosition({2, -1, -7});
    pickup.Show();
    ASSERT_TRUE(RunUntil([&] { return !pickup.ActiveSelf(); }, 5.0)) << "the pickup never arrived";
  }
};

TEST_P(BombHintTest, FirstBombPickupShowsTheHandAndTheFirstThrowPutsItAway) {
  Load(GetParam());
  Frames(2);
  ASSERT_NE(Find(kHand), nullptr);
  EXPECT_FALSE(Find(kHand)->ActiveSelf());
  EXPECT_EQ(settings.Read("bantay"), 0);

  CollectBombPickup();
  const int stock = settings.Read("countboom");
  EXPECT_GT(stock, 2) << "the pickup added no bomb";
  EXPECT_EQ(settings.Read("bantay"), 1);
  EXPECT_TRUE(Find(kHand)->ActiveInHierarchy()) << "the level's hand is not wired to the item manager";

  // A throw that starts on the bomb button under the hand: the hand must not take the press.
  const glm::vec2 button = ControlOnScreen("/Canvas/ItemsBar/Bomb");
  const glm::vec2 field = lk::Camera::Main(engine)->WorldToScreen({3.0f, -0.9f, 0.0f});
  Push(lk::PointerAction::Down, button);
  Push(lk::PointerAction::Move, field);
  Push(lk::PointerAction::Up, field);
  EXPECT_EQ(settings.Read("countboom"), stock - 1) << "the bomb was not thrown";
  EXPECT_EQ(settings.Read("bantay"), 2);
  EXPECT_FALSE(Find(kHand)->ActiveSelf());

  // Done is final: a later pickup brings no hand.
  Seconds(1.5);
  CollectBombPickup();
  EXPECT_EQ(settings.Read("bantay"), 2);
  EXPECT_FALSE(Find(kHand)->ActiveSelf());
}

// The two hand-kept layouts and levels made from each of them.
INSTANTIATE_TEST_SUITE_P(Levels, BombHintTest, ::testing::Values("level2", "level4", "level7", "level21"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lanekeep::test
