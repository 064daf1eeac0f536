// The canvas: the 1280×720 reference area scaled to fit the window, centred with bars, and the
// conversions between screen pixels (y down) and canvas space (y up).
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"

namespace lk::test {
namespace {

class CanvasTest : public UiTest {
 protected:
  CanvasTest() {
    Object& root = NewCanvas();
    canvas = root.GetComponent<lk::Canvas>();
    Load();
  }
  lk::Canvas* canvas = nullptr;
};

bool Near(glm::vec2 a, glm::vec2 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

TEST_F(CanvasTest, ScalesToFitAndLetterboxes) {
  struct Case {
    glm::ivec2 window;
    float scale;
    glm::vec4 area;
  } cases[] = {
      {{1280, 720}, 1.0f, {0, 0, 1280, 720}},        {{1920, 1080}, 1.5f, {0, 0, 1920, 1080}},
      {{1024, 768}, 0.8f, {0, 96, 1024, 576}},        // 4:3: bars above and below
      {{2560, 1080}, 1.5f, {320, 0, 1920, 1080}},     // 21:9: bars left and right
      {{720, 1280}, 0.5625f, {0, 437.5f, 720, 405}},  // portrait
  };
  for (const Case& c : cases) {
    screen.SetSize(c.window);
    EXPECT_FLOAT_EQ(canvas->Scale(), c.scale) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(canvas->ScreenArea(), c.area) << c.window.x << "x" << c.window.y;
    // The reference area's corners: canvas (0, 0) is the area's bottom-left corner on screen.
    EXPECT_TRUE(Near(canvas->CanvasToScreen({0, 0}), {c.area.x, c.area.y + c.area.w}));
    EXPECT_TRUE(Near(canvas->CanvasToScreen({1280, 720}), {c.area.x + c.area.z, c.area.y}));
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(640, 360), glm::vec2(1280, 720), glm::vec2(-50, 900)})
      EXPECT_TRUE(Near(canvas->ScreenToCanvas(canvas->CanvasToScreen(p)), p));
  }
}

TEST_F(CanvasTest, BadReferenceResolutionFallsBackWithAWarning) {
  auto root = engine.CreateObject("Broken");
  root->AddComponent<lk::Canvas>()->referenceResolution = {0, 720};
  engine.AddScene("broken", {root});
  EXPECT_TRUE(log.Contains("/Broken: Canvas.referenceResolution must be above 0"));
  EXPECT_EQ(root->GetComponent<lk::Canvas>()->Area(), (Rect{{0, 0}, {1280, 720}}));
}

}  // namespace
}  // namespace lk::test
