// The mouse and touch state of a frame: "went down" lasts exactly the frame it happened in and is seen by
// that frame's update, the touch list with its phases, and the primary touch driving the pointer.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace lk::test {
namespace {

// What a script's update sees of the pointer, one entry per frame.
class PointerWatcher : public Component {
 public:
  void Update() override {
    const Input* input = GetEngine().GetService<Input>();
    std::string seen;
    if (input->PointerWentDown()) seen += "down ";
    if (input->PointerHeld()) seen += "held ";
    if (input->PointerWentUp()) seen += "up ";
    frames.push_back(seen);
  }
  std::vector<std::string> frames;
};

class InputTest : public EngineTest {
 protected:
  InputTest() : input(engine) {}

  void Push(PointerAction action, glm::vec2 at, int id = PointerEvent::kMouse) {
    input.Push(PointerEvent{action, id, at});
  }
  // The ids and phases of the current touches, "0:began 1:moved".
  std::string TouchList() const {
    static const char* kPhases[] = {"began", "moved", "stationary", "ended"};
    std::string out;
    for (const Touch& t : input.Touches())
      out += (out.empty() ? "" : " ") + std::to_string(t.id) + ":" + kPhases[static_cast<int>(t.phase)];
    return out;
  }

  Input input;
};

TEST_F(InputTest, WentDownAndUpLastOneFrameAndAreSeenByThatFramesUpdate) {
  PointerWatcher* watcher = nullptr;
  engine.AddScene("s", {Make<PointerWatcher>("Watcher", &watcher)});
  Frames(1);
  Push(PointerAction::Down, {100, 100});
  Frames(3);
  Push(PointerAction::Move, {150, 100});
  Frames(1);
  Push(PointerAction::Up, {150, 100});
  Frames(2);
  // A press and release within one frame.
  Push(PointerAction::Down, {10, 10});
  Push(PointerAction::Up, {10, 10});
  Frames(2);
  EXPECT_EQ(watcher->frames, (std::vector<std::string>{"", "down held ", "held ", "held ", "held ", "up ", "",
                                                       "down up ", ""}));
  EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 10));
}

TEST_F(InputTest, TouchesListInOrderWithTheirPhases) {
  EXPECT_TRUE(input.Touches().empty());
  Push(PointerAction::Down, {100, 100}, 0);
  Frames(1);
  EXPECT_EQ(TouchList(), "0:began");
  Push(PointerAction::Down, {500, 100}, 3);
  Frames(1);
  EXPECT_EQ(TouchList(), "0:stationary 3:began");
  Push(PointerAction::Move, {120, 90}, 0);
  Push(PointerAction::Move, {130, 80}, 0);
  Frames(1);
  EXPECT_EQ(TouchList(), "0:moved 3:stationary");
  EXPECT_EQ(input.FindTouch(0)->position, glm::vec2(130, 80));
  EXPECT_EQ(input.FindTouch(0)->deltaPosition, glm::vec2(30, -20)) << "both moves of the frame";
  Push(PointerAction::Up, {130, 80}, 0);
  Frames(1);
  EXPECT_EQ(TouchList(), "0:ended 3:stationary");
  Frames(1);
  EXPECT_EQ(TouchList(), "3:stationary");
  EXPECT_EQ(input.FindTouch(0), nullptr);
}

TEST_F(InputTest, StrayTouchEventsAreIgnoredOrTakenAsMoves) {
  Push(PointerAction::Move, {100, 100}, 4);  // never went down
  Push(PointerAction::Up, {100, 100}, 5);
  Frames(1);
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_FALSE(input.PointerPresent());
  Push(PointerAction::Down, {100, 100}, 1);
  Frames(1);
  Push(PointerAction::Down, {200, 100}, 1);  // a second down of a touch that is down: a move
  Frames(1);
  EXPECT_EQ(TouchList(), "1:moved");
  EXPECT_FALSE(input.PointerWentDown());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(200, 100));
}

TEST_F(InputTest, PrimaryTouchDrivesThePointer) {
  EXPECT_FALSE(input.PointerPresent());
  Push(PointerAction::Down, {100, 100}, 0);
  Frames(1);
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 100));

  // A second finger neither presses nor moves the pointer.
  Push(PointerAction::Down, {900, 500}, 1);
  Frames(1);
  EXPECT_FALSE(input.PointerWentDown());
  Push(PointerAction::Move, {950, 500}, 1);
  Push(PointerAction::Move, {110, 100}, 0);
  Frames(1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));

  // The primary finger lifts: the pointer is released where it was, and the other finger does not take over.
  Push(PointerAction::Up, {110, 100}, 0);
  Frames(1);
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_FALSE(input.PointerHeld());
  Push(PointerAction::Move, {990, 500}, 1);
  Frames(1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));

  // A new finger while the pointer is free becomes the primary touch.
  Push(PointerAction::Down, {300, 300}, 2);
  Frames(1);
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(300, 300));
  // The mouse waits while a touch holds the pointer.
  Push(PointerAction::Move, {5, 5});
  Push(PointerAction::Down, {5, 5});
  Frames(1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(300, 300));
  EXPECT_FALSE(input.PointerWentDown());
}

TEST_F(InputTest, EventsPushedWhileHandlingWaitForTheNextFrame) {
  int handled = 0;
  input.AddEventHandler([&](const PointerEvent& e) {
    ++handled;
    if (e.action == PointerAction::Down) input.Push(PointerEvent{PointerAction::Up, e.id, e.position});
  });
  Push(PointerAction::Down, {1, 1});
  Frames(1);
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(input.PointerHeld());
  Frames(1);
  EXPECT_EQ(handled, 2);
  EXPECT_TRUE(input.PointerWentUp());
}

TEST_F(InputTest, NoUiSystemMeansNothingIsOverUi) {
  Push(PointerAction::Down, {1, 1}, 0);
  Frames(1);
  EXPECT_FALSE(input.IsPointerOverUi());
  EXPECT_FALSE(input.IsPointerOverUi(0));
}

}  // namespace
}  // namespace lk::test
