// The UI keeps its list of controls that take the pointer between questions. Every change that can move,
// show, hide or reorder a control must be seen by the next hit test: each case asks once (so the list is
// built), changes one thing, and asks again.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/ui/UiScrollView.h"

namespace lk::test {
namespace {

// A fixed scene of two canvases is built in the constructor and loaded, and NameAt turns a canvas
// point into the name of the control hit there. Each entry of the change table holds a point, the
// names expected before and after, and a function that alters the scene through the fixture's
// pointers. The parameterised test runs each entry on a fresh scene, so changes never add up. The
// last test checks the opposite: it counts list builds to show that unrelated movement causes
// none. Points are in reference pixels with y up, and the numbers in the table depend on the
// layout built here.
class UiHitListScene : public UiTest {
 public:
  // Canvas "Level" (order 0): a "Row" filling it, holding "Cover" and, after it, "Button" (they overlap at
  // 150..200 both ways); a hidden control, a control with no image, and a scroll view whose strip holds a
  // control beyond the view's right edge. Canvas "Top" (order 1): "Corner" in the top-right corner.
  UiHitListScene() {
    level = &NewCanvas("Level", 0);
    auto row = engine.CreateObject("Row");
    row->SetParent(level);
    this->row = row.get();
    Control(*row, "Cover", {150, 150}, {100, 100});
    // Added after Cover, so it wins where both lie, such as at (175, 175).
    button = &Control(*row, "Button", {100, 100}, {100, 100});
    hidden = &Control(*level, "Hidden", {400, 100}, {100, 100});
    hidden->SetActive(false);
    blank = &Control(*level, "Blank", {700, 300}, {100, 100}, false);
    view = &Control(*level, "Map", {0, 400}, {400, 200}, false);
    // The strip is 1400 wide in a view of 400, which leaves 1000 to scroll. Far starts at x 1200,
    // well outside the view.
    Object& strip = Control(*view, "Strip", {0, 0}, {1400, 200}, false);
    view->AddComponent<UiScrollView>()->content = MakeRef(&strip);
    Control(strip, "Far", {1200, 50}, {100, 100});
    top = &NewCanvas("Top", 1);
    Control(*top, "Corner", {1180, 620}, {100, 100});
    Load();
  }

  // An empty name stands for a point where nothing takes the pointer.
  std::string NameAt(glm::vec2 canvasPoint) const {
    const Object* hit = ui.TargetAt(At(canvasPoint));
    return hit ? hit->Name() : "";
  }

  // The engine is a protected member, out of reach for the table's lambdas, so this public
  // accessor passes it on.
  Engine& Eng() { return engine; }

  Object* level = nullptr;
  Object* row = nullptr;
  Object* button = nullptr;
  Object* hidden = nullptr;
  Object* blank = nullptr;
  Object* view = nullptr;
  Object* top = nullptr;
};

struct Change {
  const char* what;
  glm::vec2 at;
  const char* before;
  const char* after;
  std::function<void(UiHitListScene&)> apply;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Change. Without
// it, a failing case would be printed as raw bytes.
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.what;
}

const Change kChanges[] = {
    {"hide the control", {120, 120}, "Button", "", [](UiHitListScene& s) { s.button->Hide(); }},
    {"show a hidden control", {450, 120}, "", "Hidden", [](UiHitListScene& s) { s.hidden->Show(); }},
    {"hide its canvas", {120, 120}, "Button", "", [](UiHitListScene& s) { s.level->Hide(); }},
    {"switch its canvas off",
     {120, 120},
     "Button",
     "",
     [](UiHitListScene& s) { s.level->GetComponent<Canvas>()->SetEnabled(false); }},
    {"switch its image off",
     {120, 120},
     "Button",
     "",
     [](UiHitListScene& s) { s.button->GetComponent<UiImage>()->SetEnabled(false); }},
    {"clear its raycast flag",
     {120, 120},
     "Button",
     "",
     [](UiHitListScene& s) { s.button->GetComponent<UiImage>()->raycastTarget = false; }},
    {"remove it", {120, 120}, "Button", "", [](UiHitListScene& s) { s.button->Remove(); }},
    {"give an object an image",
     {750, 350},
     "",
     "Blank",
     [](UiHitListScene& s) { s.blank->AddComponent<UiImage>(); }},
    {"copy it and lay the copy out elsewhere",
     {450, 320},
     "",
     "Button",
     [](UiHitListScene& s) {
       Object* copy = s.Eng().Instantiate(*s.button, s.level);
       // The copy covers x 400 to 500 and y 300 to 400 and keeps the name, so "Button" at (450,
       // 320) can only be the copy.
       copy->GetComponent<UiRect>()->anchoredPosition = {400, 300};
     }},
    {"move its transform",
     {650, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       // The offset adds to the anchored position: 100 + 500 puts the control at x 600 to 700. An
       // offset that replaced it would end at 600 and miss 650.
       s.button->GetTransform().SetLocalPosition({500, 0, 0});
     }},
    {"scale its transform",
     {230, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       // Scaling works from the pivot, here the bottom-left corner, so x 100 to 200 becomes 100 to
       // 300. The point's y of 120 stays below Cover, which starts at 150.
       s.button->GetTransform().SetLocalScale({2, 2, 1});
     }},
    {"move the object above it",
     {650, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       // Button itself is untouched; it moves to x 600 to 700 only through its parent.
       s.row->GetTransform().SetLocalPosition({500, 0, 0});
     }},
    {"re-lay it out by its anchored position",
     {750, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       s.button->GetComponent<UiRect>()->anchoredPosition = {700, 100};
     }},
    {"re-lay it out by its size",
     {250, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       s.button->GetComponent<UiRect>()->sizeDelta = {200, 100};
     }},
    {"re-lay it out by its anchors",
     {790, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       UiRect* rect = s.button->GetComponent<UiRect>();
       // Half of the 1280 width is 640, and the anchored 100 on top gives x 740 to 840.
       rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
     }},
    {"re-lay it out by its pivot",
     {80, 120},
     "",
     "Button",
     [](UiHitListScene& s) {
       // The anchored point now marks the middle of the bottom edge, so the control spans x 50 to
       // 150.
       s.button->GetComponent<UiRect>()->pivot = {0.5f, 0.0f};
     }},
    {"put it below its sibling",
     {175, 175},
     "Button",
     "Cover",
     [](UiHitListScene& s) { s.button->SetParent(s.row, false, 0); }},
    {"move it onto the higher canvas",
     {1230, 670},
     "Corner",
     "Button",
     [](UiHitListScene& s) {
       s.button->SetParent(s.top);
       // Button now covers the same square as Corner and wins as the later sibling on the same
       // canvas.
       s.button->GetComponent<UiRect>()->anchoredPosition = {1180, 620};
     }},
    {"raise its canvas's sorting order",
     {1230, 670},
     "Corner",
     "Button",
     [](UiHitListScene& s) {
       // Moving under Corner is not enough, since canvas order 0 loses to 1. The order of 2 on the
       // next line brings Button to the front.
       s.button->GetComponent<UiRect>()->anchoredPosition = {1180, 620};
       s.level->GetComponent<Canvas>()->sortingOrder = 2;
     }},
    {"shrink its canvas's reference area",
     {300, 300},
     "",
     "Button",
     [](UiHitListScene& s) {
       // Half the reference size doubles the scale on the same screen, so Button covers 200 to 400
       // both ways. The tested point still counts in 1280 by 720 units.
       s.level->GetComponent<Canvas>()->referenceResolution = {640, 360};
     }},
    {"scroll the view",
     {250, 500},
     "Map",
     "Far",
     [](UiHitListScene& s) { s.view->GetComponent<UiScrollView>()->SetNormalizedPosition(1.0f); }},
    // A view switched off no longer clips its strip: the control beyond its edge shows and takes taps.
    {"switch the view off",
     {1250, 500},
     "",
     "Far",
     [](UiHitListScene& s) { s.view->GetComponent<UiScrollView>()->SetEnabled(false); }},
};

class UiHitListTest : public UiHitListScene, public ::testing::WithParamInterface<Change> {};

TEST_P(UiHitListTest, AHitTestAnswersTheNewTruth) {
  const Change& change = GetParam();
  ASSERT_EQ(NameAt(change.at), change.before);
  change.apply(*this);
  // No frame runs between the change and this question, so the answer cannot rely on a per-frame
  // refresh.
  EXPECT_EQ(NameAt(change.at), change.after);
}

INSTANTIATE_TEST_SUITE_P(Changes, UiHitListTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           std::string name;
                           // Test names allow only letters, digits and underscores, so "canvas's"
                           // becomes "canvas_s". Descriptions must stay distinct after this.
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

class UiHitListKeptTest : public UiHitListScene {};

TEST_F(UiHitListKeptTest, TheListIsKeptWhileNothingOfTheUiChanges) {
  auto mover = engine.CreateObject("Goblin");
  // Added before the count is taken, so only the object's movement is measured, not its arrival.
  engine.AddToScene(*engine.Scenes().front(), mover);
  EXPECT_EQ(NameAt({120, 120}), "Button");
  // Read after the first question, which has already built the list.
  const auto builds = ui.HitListBuilds();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(NameAt({120, 120}), "Button");
    // A miss must be answered from the kept list as well.
    EXPECT_EQ(NameAt({900, 100}), "");
    // Objects outside the UI move and frames go by.
    mover->GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_EQ(ui.HitListBuilds(), builds);
}

}  // namespace
}  // namespace lk::test
