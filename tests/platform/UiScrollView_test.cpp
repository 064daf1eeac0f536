// The horizontal scroll view: its normalised position places the content, a drag moves it with the
// pointer and stays within 0..1, a drag that starts on a button inside it is no click, and a released drag
// coasts on, slowing down, until it stops or meets an end; a touch or the script stops the coasting.
#include "platform/ui/UiScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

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

  // Presses at x, drags `frames` frames of `perFrame` reference pixels each (negative: to the left, which
  // scrolls towards 1), and releases where the pointer got to.
  void Fling(float x, float perFrame, int frames) {
    Down(At({x, 300}));
    for (int i = 1; i <= frames; ++i)
      Move(At({x + perFrame * i, 300}));
    Up(At({x + perFrame * frames, 300}));
  }
  // Runs frames while the view coasts, at most `seconds`; the positions it went through, one a frame.
  std::vector<float> Coast(double seconds = 8.0) {
    std::vector<float> positions;
    for (int i = 0; i < seconds * 60 && view->IsCoasting(); ++i) {
      Frames(1);
      positions.push_back(view->NormalizedPosition());
    }
    return positions;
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

TEST_F(UiScrollViewTest, AReleasedDragCoastsOnSlowingDownUntilItStops) {
  Fling(800, -10, 20);  // 200 reference pixels at 600 a second
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.2f) << "the release frame moves only with the pointer";
  const float speed = view->Velocity();
  // The speed follows the drag over a few frames: most of 0.6 a second after a third of a second.
  EXPECT_GT(speed, 0.55f);
  EXPECT_LT(speed, 0.6f);

  const std::vector<float> positions = Coast();
  ASSERT_GT(positions.size(), 60u);
  EXPECT_FALSE(view->IsCoasting()) << "it comes to rest";
  float step = 1.0f;
  float last = 0.2f;
  for (float p : positions) {
    EXPECT_GE(p, last) << "on in the drag's direction";
    EXPECT_LE(p - last, step) << "each step shorter than the one before";
    step = p - last;
    last = p;
  }
  // Each frame keeps 0.135^(1/60) of the speed, so the whole coast is speed * dt / (1 - 0.135^dt).
  const float keep = std::pow(0.135f, 1.0f / 60.0f);
  const float expected = 0.2f + speed * (1.0f / 60.0f) / (1.0f - keep);
  EXPECT_NEAR(view->NormalizedPosition(), expected, 0.002f);
  Frames(30);
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), last) << "and stays at rest";
}

struct EndCase {
  const char* name;
  float from;
  float perFrame;
  float end;
};

class UiScrollViewEndTest : public UiScrollViewTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UiScrollViewEndTest, CoastingStopsDeadAtTheEndWithoutOvershoot) {
  const EndCase& c = GetParam();
  view->SetNormalizedPosition(c.from);
  Fling(640, c.perFrame, 10);
  ASSERT_TRUE(view->IsCoasting());
  const std::vector<float> positions = Coast(2.0);
  ASSERT_FALSE(positions.empty());
  EXPECT_FALSE(view->IsCoasting());
  EXPECT_EQ(positions.back(), c.end);
  EXPECT_EQ(view->Velocity(), 0.0f) << "no bounce back from the end";
  Frames(10);
  EXPECT_EQ(view->NormalizedPosition(), c.end);
  EXPECT_EQ(StripLeft(), c.end * -1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Ends, UiScrollViewEndTest,
                         ::testing::Values(EndCase{"RightEnd", 0.3f, -40.0f, 1.0f},
                                           EndCase{"LeftEnd", 0.7f, 40.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScrollViewTest, SettingThePositionFromCodeStopsTheCoasting) {
  Fling(800, -10, 20);
  Frames(5);
  ASSERT_TRUE(view->IsCoasting());
  view->SetNormalizedPosition(0.7f);
  EXPECT_FALSE(view->IsCoasting());
  Frames(30);
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.7f);
  EXPECT_FLOAT_EQ(StripLeft(), -700.0f);
}

TEST_F(UiScrollViewTest, ATouchStopsTheCoastingAndATapReleasesNone) {
  Fling(800, -10, 20);
  Frames(5);
  ASSERT_TRUE(view->IsCoasting());
  Down(At({640, 300}));
  const float held = view->NormalizedPosition();
  EXPECT_FALSE(view->IsCoasting());
  Frames(10);
  Up(At({640, 300}));
  Frames(30);
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), held);
}

TEST_F(UiScrollViewTest, ADragHeldStillBeforeItsReleaseHardlyCoasts) {
  Down(At({800, 300}));
  for (int i = 1; i <= 20; ++i)
    Move(At({800.0f - 10.0f * i, 300}));
  Frames(60);  // the finger rests a second before it lifts
  Up(At({600, 300}));
  Coast();
  EXPECT_NEAR(view->NormalizedPosition(), 0.2f, 0.001f);
}

TEST_F(UiScrollViewTest, WithoutInertiaTheReleaseStopsTheContent) {
  view->inertia = false;
  Fling(800, -10, 20);
  EXPECT_FALSE(view->IsCoasting());
  Frames(30);
  EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.2f);
}

TEST_F(UiScrollViewTest, CoastingRunsOnUnscaledTimeAndGoesOnUnderAPause) {
  engine.GetTime().timeScale = 0.0f;
  Fling(800, -10, 20);
  EXPECT_GT(view->Velocity(), 0.55f);
  Frames(30);
  EXPECT_GT(view->NormalizedPosition(), 0.3f);
}

}  // namespace
}  // namespace lk::test
