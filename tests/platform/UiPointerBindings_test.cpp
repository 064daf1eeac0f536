// Pointer-down and pointer-up bindings on a control: the press calls the down bindings, its release
// calls the up bindings wherever the pointer is released; each touch on its own.
#include "platform/ui/UiPointerBindings.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace lk::test {
namespace {

using Calls = std::vector<std::string>;

class UiPointerBindingsTest : public UiTest {
 protected:
  // The bomb (1) and fire (2) item buttons, bottom right, bound to Clickdown(n) / Clickup(n).
  void SetUp() override {
    shot = &NewLog("Shot");
    Object& canvas = NewCanvas();
    ItemButton(canvas, "Bomb", 1, {1000, 20});
    ItemButton(canvas, "Fire", 2, {1140, 20});
    Load();
  }

  void ItemButton(Object& canvas, const std::string& name, int index, glm::vec2 at) {
    auto* bindings = Control(canvas, name, at, {120, 120}).AddComponent<UiPointerBindings>();
    bindings->onPointerDown.push_back(Bind(shot->GetObject(), "Clickdown", index));
    bindings->onPointerUp.push_back(Bind(shot->GetObject(), "Clickup", index));
  }

  CallLog* shot = nullptr;
};

TEST_F(UiPointerBindingsTest, ReleaseAnywhereEndsThePress) {
  Down(At({1050, 80}));
  EXPECT_EQ(shot->calls, (Calls{"Clickdown(1)"}));
  EXPECT_EQ(shot->updates.back(), 1u) << "delivered before the update of the same frame";
  // Dragged over the play field and released there: the bomb is thrown.
  Move(At({500, 400}));
  Up(At({400, 400}));
  EXPECT_EQ(shot->calls, (Calls{"Clickdown(1)", "Clickup(1)"}));
}

TEST_F(UiPointerBindingsTest, PressesOffTheControlCallNothing) {
  Down(At({500, 400}));
  Move(At({1050, 80}));
  Up(At({1050, 80}));
  EXPECT_TRUE(shot->calls.empty());
}

TEST_F(UiPointerBindingsTest, TwoTouchesOnTwoButtons) {
  Down(At({1050, 80}), 0);
  Down(At({1200, 80}), 1);
  Up(At({1200, 80}), 1);
  Up(At({1050, 80}), 0);
  EXPECT_EQ(shot->calls, (Calls{"Clickdown(1)", "Clickdown(2)", "Clickup(2)", "Clickup(1)"}));
}

TEST_F(UiPointerBindingsTest, DownAndUpInOneFrameBothArriveInOrder) {
  Push(PointerAction::Down, At({1200, 80}));
  Push(PointerAction::Up, At({1200, 80}));
  Frames(1);
  EXPECT_EQ(shot->calls, (Calls{"Clickdown(2)", "Clickup(2)"}));
}

}  // namespace
}  // namespace lk::test
