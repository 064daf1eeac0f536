// World-space UI: an enemy's bar lays out in world units at its object, follows the object's world
// position and scale, fills like any image, is drawn with the world and never takes the pointer.
#include "platform/ui/WorldCanvas.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"
#include "platform/camera/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lk::test {
namespace {

bool Near(const Rect& a, const Rect& b) {
  return glm::all(glm::epsilonEqual(a.min, b.min, 1e-4f)) && glm::all(glm::epsilonEqual(a.max, b.max, 1e-4f));
}

std::string Str(const Rect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) +
         ", " + std::to_string(r.max.y) + ")";
}

// An enemy with a bar 0.9 × 0.14 units 1.1 above its feet: the bar's own image is the frame, its child
// "Fill" the inner part (anchored 10 % in from the sides, 30 % from top and bottom), its child "Coin" a
// label 0.4 × 0.2 beside the bar's right end. A camera at the origin shows 10 units on 720 px.
class WorldCanvasTest : public UiTest {
 protected:
  WorldCanvasTest() {
    auto camera = engine.CreateObject("Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>();
    roots.push_back(camera);

    enemy = engine.CreateObject("Goblin1");
    enemy->GetTransform().SetLocalPosition({2.0f, 1.0f, -3.2f});
    roots.push_back(enemy);
    auto barObject = engine.CreateObject("Bar");
    barObject->GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});
    canvas = barObject->AddComponent<WorldCanvas>();
    canvas->size = {0.9f, 0.14f};
    frame = barObject->AddComponent<UiImage>();
    barObject->SetParent(enemy.get());
    bar = barObject.get();

    auto fillObject = engine.CreateObject("Fill");
    auto* rect = fillObject->AddComponent<UiRect>();
    rect->anchorMin = {0.1f, 0.3f};
    rect->anchorMax = {0.9f, 0.7f};
    rect->sizeDelta = {0.0f, 0.0f};
    fill = fillObject->AddComponent<UiImage>();
    fill->fillMethod = FillMethod::Horizontal;
    fillObject->SetParent(bar);

    auto coinObject = engine.CreateObject("Coin");
    auto* coinRect = coinObject->AddComponent<UiRect>();
    coinRect->anchorMin = coinRect->anchorMax = {1.0f, 0.5f};
    coinRect->pivot = {0.0f, 0.5f};
    coinRect->anchoredPosition = {0.05f, 0.0f};
    coinRect->sizeDelta = {0.4f, 0.2f};
    coin = coinObject->AddComponent<UiText>();
    coinObject->SetParent(bar);
  }

  static Rect RectOf(const Object& object) { return UiLayout().Of(object).rect; }

  std::vector<std::string> Names(const std::vector<UiSystem::DrawItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items)
      names.push_back(item.graphic->GetObject().Name());
    return names;
  }

  std::shared_ptr<Object> enemy;
  Object* bar = nullptr;
  WorldCanvas* canvas = nullptr;
  UiImage* frame = nullptr;
  UiImage* fill = nullptr;
  UiText* coin = nullptr;
};

TEST_F(WorldCanvasTest, ControlsLayOutInWorldUnitsAtTheObjectAndFollowItsPositionAndScale) {
  Load();
  struct Case {
    const char* name;
    glm::vec3 enemyAt;
    float enemyScale;
    float barScale;
    Rect bar, fill, coin;
  } cases[] = {
      // The bar's centre at (2, 2.1).
      {"standing",
       {2, 1, -3.2f},
       1,
       1,
       {{1.55f, 2.03f}, {2.45f, 2.17f}},
       {{1.64f, 2.072f}, {2.36f, 2.128f}},
       {{2.5f, 2.0f}, {2.9f, 2.2f}}},
      // The enemy walked 3 units left and 1 down: everything moves with it.
      {"walked",
       {-1, 0, -3.2f},
       1,
       1,
       {{-1.45f, 1.03f}, {-0.55f, 1.17f}},
       {{-1.36f, 1.072f}, {-0.64f, 1.128f}},
       {{-0.5f, 1.0f}, {-0.1f, 1.2f}}},
      // A boss scaled 2: the bar sits twice as high above the feet and is twice as large.
      {"boss",
       {0, 0, -4.2f},
       2,
       1,
       {{-0.9f, 2.06f}, {0.9f, 2.34f}},
       {{-0.72f, 2.144f}, {0.72f, 2.256f}},
       {{1.0f, 2.0f}, {1.8f, 2.4f}}},
      // The bar's animator pulses it to 1.5 about its own centre.
      {"pulse",
       {0, 0, -3.2f},
       1,
       1.5f,
       {{-0.675f, 0.995f}, {0.675f, 1.205f}},
       {{-0.54f, 1.058f}, {0.54f, 1.142f}},
       {{0.75f, 0.95f}, {1.35f, 1.25f}}},
  };
  for (const Case& c : cases) {
    enemy->GetTransform().SetLocalPosition(c.enemyAt);
    enemy->GetTransform().SetLocalScale(glm::vec3(c.enemyScale));
    bar->GetTransform().SetLocalScale(glm::vec3(c.barScale));
    EXPECT_TRUE(Near(RectOf(*bar), c.bar)) << c.name << ": " << Str(RectOf(*bar));
    EXPECT_TRUE(Near(canvas->Area(), c.bar)) << c.name << ": " << Str(canvas->Area());
    EXPECT_TRUE(Near(RectOf(fill->GetObject()), c.fill)) << c.name << ": " << Str(RectOf(fill->GetObject()));
    EXPECT_TRUE(Near(RectOf(coin->GetObject()), c.coin)) << c.name << ": " << Str(RectOf(coin->GetObject()));
  }
}

TEST_F(WorldCanvasTest, ItsCanvasSpaceIsTheWorldSeenThroughTheCamera) {
  Load();
  const Camera* camera = Camera::Main(engine);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(canvas->CanvasToScreen({2.0f, 2.1f}), camera->WorldToScreen({2.0f, 2.1f, -3.2f}));
  EXPECT_NEAR(canvas->Scale(), 72.0f, 1e-4f) << "screen pixels per world unit";
  const glm::vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({2.0f, 2.1f}));
  EXPECT_NEAR(back.x, 2.0f, 1e-4f);
  EXPECT_NEAR(back.y, 2.1f, 1e-4f);
  // 0.9 × 0.14 units is 64.8 × 10.08 px, around (640 + 144, 360 - 151.2).
  const glm::vec4 area = canvas->ScreenArea();
  EXPECT_NEAR(area.x, 784.0f - 32.4f, 1e-3f);
  EXPECT_NEAR(area.y, 208.8f - 5.04f, 1e-3f);
  EXPECT_NEAR(area.z, 64.8f, 1e-3f);
  EXPECT_NEAR(area.w, 10.08f, 1e-3f);
}

TEST_F(WorldCanvasTest, AFillAmountShrinksTheDrawnPartFromItsOrigin) {
  Load();
  fill->SetFillAmount(0.5f);
  const std::vector<UiSystem::DrawItem> items = ui.WorldDrawList();
  ASSERT_EQ(Names(items), (std::vector<std::string>{"Bar", "Fill", "Coin"})) << "back to front";
  const UiSystem::DrawItem& drawn = items[1];
  EXPECT_EQ(drawn.canvas, canvas);
  struct Case {
    FillOrigin origin;
    float amount;
    Rect shown;
  } cases[] = {
      {FillOrigin::Start, 0.5f, {{1.64f, 2.072f}, {2.0f, 2.128f}}},
      {FillOrigin::Left, 0.25f, {{1.64f, 2.072f}, {1.82f, 2.128f}}},
      {FillOrigin::Right, 0.5f, {{2.0f, 2.072f}, {2.36f, 2.128f}}},
      {FillOrigin::Left, 0.0f, {{1.64f, 2.072f}, {1.64f, 2.128f}}},
  };
  for (const Case& c : cases) {
    fill->fillOrigin = c.origin;
    fill->SetFillAmount(c.amount);
    const Rect shown = fill->FilledRect(drawn.rect);
    EXPECT_TRUE(Near(shown, c.shown)) << EnumName(c.origin) << " " << c.amount << ": " << Str(shown);
  }
}

TEST_F(WorldCanvasTest, WorldControlsAreNotScreenUiAndNeverTakeThePointer) {
  // Even marked as raycast targets and with a button on the bar, a tap on the bar goes to the field.
  frame->raycastTarget = true;
  fill->raycastTarget = true;
  coin->raycastTarget = true;
  CallLog& calls = NewLog();
  bar->AddComponent<UiButton>()->onClick.push_back(Bind(calls.GetObject(), "Note"));
  Load();
  EXPECT_TRUE(ui.DrawList().empty()) << "drawn with the world, not over it";
  const glm::vec2 onBar = canvas->CanvasToScreen({2.0f, 2.1f});
  EXPECT_EQ(ui.TargetAt(onBar), nullptr);
  EXPECT_FALSE(ui.IsOverUi(onBar));
  Down(onBar);
  EXPECT_FALSE(input.IsPointerOverUi());
  Up(onBar);
  EXPECT_TRUE(calls.calls.empty());
}

TEST_F(WorldCanvasTest, HiddenObjectsAndDisabledCanvasesAreNotDrawn) {
  Load();
  coin->GetObject().SetActive(false);
  EXPECT_EQ(Names(ui.WorldDrawList()), (std::vector<std::string>{"Bar", "Fill"}));
  canvas->SetEnabled(false);
  EXPECT_TRUE(ui.WorldDrawList().empty());
  EXPECT_TRUE(ui.DrawList().empty()) << "without its canvas the bar is under none";
  canvas->SetEnabled(true);
  enemy->SetActive(false);
  EXPECT_TRUE(ui.WorldDrawList().empty());
}

TEST_F(WorldCanvasTest, ASizeNotAboveZeroIsReportedAndTakenAsOneUnit) {
  canvas->size = {0.0f, 0.14f};
  Load();
  EXPECT_TRUE(log.Contains("Goblin1/Bar: WorldCanvas.size must be above 0 both ways; using 1x1"));
  EXPECT_TRUE(Near(canvas->Area(), Rect{{1.5f, 1.6f}, {2.5f, 2.6f}}));
}

}  // namespace
}  // namespace lk::test
