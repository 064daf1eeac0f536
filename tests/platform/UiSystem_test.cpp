// Hit-testing the UI: which control takes the pointer (top-most first, canvases by sorting order), what
// counts as "over the UI" for the pointer and for each touch, and what the renderer is handed.
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lk::test {
namespace {

class UiSystemTest : public UiTest {};

TEST_F(UiSystemTest, PointerOverUiIsAskedPerTouch) {
  Object& canvas = NewCanvas();
  Control(canvas, "ItemButton", {1100, 20}, {120, 120});
  Load();

  // Finger 0 rests on the button, finger 1 on the play field.
  Push(PointerAction::Down, At({1150, 60}), 0);
  Push(PointerAction::Down, At({400, 300}), 1);
  Frames(1);
  EXPECT_TRUE(input.IsPointerOverUi(0));
  EXPECT_FALSE(input.IsPointerOverUi(1));
  EXPECT_TRUE(input.IsPointerOverUi()) << "finger 0 is the primary touch, so it is the pointer";
  EXPECT_FALSE(input.IsPointerOverUi(7)) << "no such touch";

  // Finger 0 slides off the button, finger 1 slides onto it.
  Push(PointerAction::Move, At({600, 300}), 0);
  Push(PointerAction::Move, At({1110, 30}), 1);
  Frames(1);
  EXPECT_FALSE(input.IsPointerOverUi(0));
  EXPECT_TRUE(input.IsPointerOverUi(1));

  Push(PointerAction::Up, At({1110, 30}), 1);
  Frames(1);
  EXPECT_TRUE(input.IsPointerOverUi(1)) << "an ended touch is listed for the frame it ended in";
  Frames(1);
  EXPECT_FALSE(input.IsPointerOverUi(1));
}

TEST_F(UiSystemTest, OnlyLiveRaycastTargetsCount) {
  Object& canvas = NewCanvas();
  Control(canvas, "Panel", {0, 0}, {100, 100});
  Object& label = Control(canvas, "Score", {200, 0}, {100, 100}, false);
  label.AddComponent<UiText>()->text = "120";
  Object& clickThrough = Control(canvas, "Glow", {400, 0}, {100, 100});
  clickThrough.GetComponent<UiImage>()->raycastTarget = false;
  Object& hidden = Control(canvas, "Hidden", {600, 0}, {100, 100});
  hidden.SetActive(false);
  Object& disabled = Control(canvas, "Disabled", {800, 0}, {100, 100});
  disabled.GetComponent<UiImage>()->SetEnabled(false);
  Load();

  struct Case {
    float x;
    bool over;
  } cases[] = {{50, true}, {250, false}, {450, false}, {650, false}, {850, false}, {1000, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ui.IsOverUi(At({c.x, 50})), c.over) << "at x " << c.x;

  // A label can be made a target.
  label.GetComponent<UiText>()->raycastTarget = true;
  EXPECT_TRUE(ui.IsOverUi(At({250, 50})));
}

TEST_F(UiSystemTest, TopMostIsLaterInSceneOrderAndHigherCanvasOrder) {
  Object& low = NewCanvas("Level", 0);
  Control(low, "Back", {0, 0}, {400, 400});
  Control(low, "Front", {100, 100}, {100, 100});
  // Earlier in scene order but sorted above the level canvas.
  Object& overlay = NewCanvas("Overlay", 5);
  Control(overlay, "Dialog", {150, 150}, {100, 100});
  std::swap(roots[0], roots[1]);
  Load();

  struct Case {
    glm::vec2 at;
    const char* name;
  } cases[] = {{{50, 50}, "Back"}, {{120, 120}, "Front"}, {{180, 180}, "Dialog"}, {{240, 240}, "Dialog"}};
  for (const Case& c : cases) {
    Object* hit = ui.TargetAt(At(c.at));
    ASSERT_NE(hit, nullptr) << c.name;
    EXPECT_EQ(hit->Name(), c.name);
  }
  EXPECT_EQ(ui.TargetAt(At({900, 600})), nullptr);

  // Drawing goes back to front in the same order.
  std::vector<std::string> drawn;
  for (const auto& item : ui.DrawList())
    drawn.push_back(item.graphic->GetObject().Name());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Front", "Dialog"}));
}

TEST_F(UiSystemTest, LetterboxBarsAreNotUi) {
  Object& canvas = NewCanvas();
  // Fills the whole reference area.
  Object& backdrop = Control(canvas, "Backdrop", {0, 0}, {1280, 720});
  (void)backdrop;
  Load();
  // 4:3: the 1280×720 area is scaled by 0.8 to 1024×576 and centred, with bars of 96 px above and below.
  screen.SetSize({1024, 768});
  EXPECT_TRUE(ui.IsOverUi({512, 100}));
  EXPECT_TRUE(ui.IsOverUi({1, 96}));
  EXPECT_FALSE(ui.IsOverUi({512, 50}));
  EXPECT_FALSE(ui.IsOverUi({512, 700}));
}

TEST_F(UiSystemTest, ScrollViewClipsWhatScrolledOutOfView) {
  Object& canvas = NewCanvas();
  Object& view = Control(canvas, "Map", {0, 0}, {400, 200}, false);
  Object& strip = Control(view, "Strip", {0, 0}, {1400, 200}, false);
  view.AddComponent<UiScrollView>()->content = MakeRef(&strip);
  Control(strip, "Level9", {1200, 50}, {100, 100});
  Load();

  // At position 0 the button lies beyond the viewport's right edge (x 1200 > 400): hidden and not hit,
  // and the viewport takes the pointer itself.
  EXPECT_EQ(ui.TargetAt(At({1250, 100})), nullptr);
  EXPECT_EQ(ui.TargetAt(At({300, 100}))->Name(), "Map");
  // At position 1 the strip has moved left by 1000: the button shows at x 200..300.
  view.GetComponent<UiScrollView>()->SetNormalizedPosition(1.0f);
  EXPECT_EQ(ui.TargetAt(At({250, 100}))->Name(), "Level9");
}

}  // namespace
}  // namespace lk::test
