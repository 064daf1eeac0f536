// Anchored layout: where each control lands in canvas space through its anchors, pivot, position and
// size, its parents, and the transforms' offsets and scales.
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace lk::test {
namespace {

class UiLayoutTest : public UiTest {
 protected:
  // A control with the given placement under `parent`.
  Object& Placed(Object& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    Object& o = Control(parent, name, {0, 0}, {0, 0}, false);
    auto* r = o.GetComponent<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return o;
  }

  Rect RectOf(const Object& o) {
    UiLayout layout;
    return layout.Of(o).rect;
  }
};

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceControls) {
  Object& canvas = NewCanvas();
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  } cases[] = {
      // The pause button, pinned to the top-right corner 10 px in from the right and 20 down.
      {"Pause", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{1170, 650}, {1270, 700}}},
      // A centred panel.
      {"Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {{440, 260}, {840, 460}}},
      // A backdrop stretched to the canvas, 10 px in from every edge.
      {"Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{10, 10}, {1270, 710}}},
      // A bar along the top: stretched across, 40 high, its top on the canvas's top.
      {"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {{0, 680}, {1280, 720}}},
  };
  for (const Case& c : cases)
    Placed(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
  Load();
  for (const Case& c : cases)
    EXPECT_EQ(RectOf(*canvas.FindChild(c.name)), c.expected) << c.name;
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsOffsetAndScale) {
  Object& canvas = NewCanvas();
  Object& panel = Placed(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  Object& icon = Placed(panel, "Icon", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  // Without a UiRect an object fills its parent.
  auto filler = engine.CreateObject("Filler");
  filler->SetParent(&panel);
  Load();
  EXPECT_EQ(RectOf(icon), (Rect{{450, 270}, {500, 320}}));
  EXPECT_EQ(RectOf(*filler), (Rect{{440, 260}, {840, 460}}));

  // An animation moves the panel by its local position and scales it about its pivot (the centre).
  panel.GetTransform().SetLocalPosition({0, -100, 0});
  panel.GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(RectOf(panel), (Rect{{240, 60}, {1040, 460}}));
  EXPECT_EQ(RectOf(icon), (Rect{{260, 80}, {360, 180}}));
  // A child's own offset is scaled with its parent.
  icon.GetTransform().SetLocalPosition({5, 0, 0});
  EXPECT_EQ(RectOf(icon), (Rect{{270, 80}, {370, 180}}));
}

TEST_F(UiLayoutTest, ObjectsOutsideACanvasHaveNoFrame) {
  auto loose = engine.CreateObject("Loose");
  loose->AddComponent<UiRect>();
  roots.push_back(loose);
  Object& canvas = NewCanvas();
  Load();
  UiLayout layout;
  EXPECT_EQ(layout.Of(*loose).canvas, nullptr);
  EXPECT_EQ(layout.Of(canvas).canvas, canvas.GetComponent<lk::Canvas>());
  EXPECT_EQ(layout.Of(canvas).rect, (Rect{{0, 0}, {1280, 720}}));
}

}  // namespace
}  // namespace lk::test
