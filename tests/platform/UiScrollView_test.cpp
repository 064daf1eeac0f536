// The horizontal scroll view: its normalised position places the content, a drag moves it with the
// pointer and stays within 0..1, and a drag that starts on a button inside it is no click.
#include "platform/ui/UiScrollView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayout.h"

namespace lk::test {
namespace {

using Calls = std::vector<std::string>;

class UiScrollViewTest : public UiTest {
 protected:
  // A level map: a 1280×400 viewport over a 2280 wide strip (1000 reference pixels to scroll), with a
  // level button on the strip.
  void SetUp() override {
    menu = &NewLog("Menu");
    Object& canvas = NewCanvas();
    Object& viewObject = Control(canvas, "Map", {0, 100}, {1280, 400}, false);
    strip = &Control(viewObject, "Strip", {0, 0}, {2280, 400}, false);
    view = viewObject.AddComponent<UiScrollView>();
    view->content = MakeRef(strip);
    Object& level = Control(*strip, "Level3", {300, 100}, {150, 150});
    level.AddComponent<UiButton>()->onClick.push_back(Bind(menu->GetObject(), "Buy", 3));
    Load();
  }

  float StripLeft() {
    UiLayout layout;
    return layout.Of(*strip).rect.min.x;
  }

  CallLog* menu = nullptr;
  Object* strip = nullptr;
  UiScrollView* view = nullptr;
};

TEST_F(UiScrollViewTest, PositionPlacesTheContentAndIsClamped) {
  EXPECT_FLOAT_EQ(view->ScrollRange(), 1000.0f);
  struct Case {
    float set, position, left;
  } cases[] = {{0.0f, 0.0f, 0.0f},
               {0.25f, 0.25f, -250.0f},
               {1.0f, 1.0f, -1000.0f},
               {-1.0f, 0.0f, 0.0f},
               {2.0f, 1.0f, -1000.0f}};
  for (const Case& c : cases) {
    view->SetNormalizedPosition(c.set);
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), c.position) << "set " << c.set;
    EXPECT_FLOAT_EQ(StripLeft(), c.left) << "set " << c.set;
  }
}

TEST_F(UiScrollViewTest, DragMovesWithThePointerAndStopsAtTheEnds) {
  Down(At({800, 300}));
  Move(At({600, 300}));  // 200 to the left: the strip follows, a fifth of the range
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.2f);
  EXPECT_FLOAT_EQ(StripLeft(), -200.0f);
  Move(At({-900, 300}));  // far past the right end of the strip
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 1.0f);
  Move(At({1250, 300}));  // back past the left end
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.0f);
  Move(At({700, 300}));
  Up(At({700, 300}));
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.1f);

  // The next drag goes on from there.
  Down(At({700, 300}));
  Move(At({500, 300}));
  Up(At({500, 300}));
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.3f);
}

TEST_F(UiScrollViewTest, DragIsMeasuredInReferencePixels) {
  // 1920×1080: 1.5 screen pixels per reference pixel, so 300 screen pixels are 200 reference pixels.
  screen.SetSize({1920, 1080});
  Down({1200, 450});
  Move({900, 450});
  Up({900, 450});
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.2f);
}

TEST_F(UiScrollViewTest, DragFromAButtonScrollsWithoutClicking) {
  // A tap on the level button clicks it.
  Tap(At({350, 250}));
  EXPECT_EQ(menu->calls, (Calls{"Buy(3)"}));
  // A small wobble is still a tap.
  Down(At({350, 250}));
  Move(At({355, 250}));
  Up(At({355, 250}));
  EXPECT_EQ(menu->calls.size(), 2u);
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.0f) << "no drag below the threshold";
  // A drag that starts on it scrolls the map and is no click, even released back over the button.
  Down(At({400, 250}));
  Move(At({300, 250}));
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.1f);
  Move(At({400, 250}));
  Up(At({400, 250}));
  EXPECT_EQ(menu->calls.size(), 2u);
}

TEST_F(UiScrollViewTest, ContentThatFitsDoesNotScroll) {
  strip->GetComponent<UiRect>()->sizeDelta = {1000, 400};
  EXPECT_FLOAT_EQ(view->ScrollRange(), 0.0f);
  Down(At({800, 300}));
  Move(At({600, 300}));
  Up(At({600, 300}));
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(StripLeft(), 0.0f);
}

}  // namespace
}  // namespace lk::test
