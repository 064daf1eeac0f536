// Pointer events on contact areas: the front-most area under the pointer gets the press, its object gets
// the release wherever the pointer is released, moving onto and off areas (or areas moving under a still
// pointer) gives enter and exit, and UI controls above do not block any of it.
#include "platform/input/PointerDispatch.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/camera/Camera.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiPointerBindings.h"

namespace lk::test {
namespace {

using Events = std::vector<std::string>;

// Writes the pointer events its object gets as "Name:down" into a shared list.
class PointerLog : public Component {
 public:
  static Events* events;
  void OnPointerDown() override { Note("down"); }
  void OnPointerUp() override { Note("up"); }
  void OnPointerEnter() override { Note("enter"); }
  void OnPointerExit() override { Note("exit"); }

 private:
  void Note(const char* what) { events->push_back(GetObject().Name() + ":" + what); }
};
Events* PointerLog::events = nullptr;

class PointerDispatchTest : public UiTest {
 protected:
  PointerDispatchTest() : physics(engine) {
    RegisterPhysicsTypes(engine.Types());
    PointerLog::events = &events;
    auto camera = engine.CreateObject("Main Camera");
    camera->GetTransform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    roots.push_back(camera);
  }
  ~PointerDispatchTest() override { PointerLog::events = nullptr; }

  // A root with a box area of `size` world units centred at `at` (z: nearer the camera when smaller).
  Object& Area(const std::string& name, glm::vec3 at, glm::vec2 size = {2, 2}) {
    auto object = engine.CreateObject(name);
    object->GetTransform().SetLocalPosition(at);
    object->AddComponent<ContactArea>()->size = size;
    AddTestComponent<PointerLog>(*object, "PointerLog");
    roots.push_back(object);
    return *object;
  }

  // World x, y to screen pixels: 72 pixels per unit around the centre, y down.
  static glm::vec2 W(float x, float y) { return {640 + 72 * x, 360 - 72 * y}; }

  PhysicsWorld physics;
  Events events;
};

TEST_F(PointerDispatchTest, FrontMostAreaTakesThePress) {
  Area("Ground", {0, 0, 0}, {10, 4});
  Area("Goblin", {1, 0, -1.2f});
  Area("NearGoblin", {1.5f, 0, -3.2f});
  // Same depth as the Goblin, later in scene order.
  Area("Gift", {-1, 0, 0});
  Area("GiftFront", {-1, 0.5f, 0});
  Load();
  struct Case {
    glm::vec2 at;
    const char* target;
  } cases[] = {{W(0.2f, 0), "Goblin"},
               {W(2.2f, 0), "NearGoblin"},
               {W(-1, 0.2f), "GiftFront"},
               {W(-1, -0.8f), "Gift"},
               {W(4, 1.5f), "Ground"}};
  for (const Case& c : cases) {
    events.clear();
    Down(c.at);
    Up(c.at);
    EXPECT_EQ(events, (Events{std::string(c.target) + ":enter", std::string(c.target) + ":down",
                              std::string(c.target) + ":up"}))
        << c.target;
    Move(W(0, 8));  // off every area
  }
  events.clear();
  Tap(W(0, 8));
  EXPECT_TRUE(events.empty()) << "nothing under the pointer";
}

TEST_F(PointerDispatchTest, ReleaseGoesToThePressedAreaWherever) {
  Area("Field", {-3, 0, 0});
  Area("Gift", {3, 0, 0});
  Load();
  Down(W(-3, 0));
  Move(W(0, 0));
  Move(W(3, 0));
  Up(W(3, 0));
  EXPECT_EQ(events, (Events{"Field:enter", "Field:down", "Field:exit", "Gift:enter", "Field:up"}))
      << "the gift under the release gets no up";
  events.clear();
  // Pressed on nothing: the release goes nowhere, even over an area.
  Down(W(0, 3));
  Move(W(-3, 0));
  Up(W(-3, 0));
  EXPECT_EQ(events, (Events{"Gift:exit", "Field:enter"}));
}

TEST_F(PointerDispatchTest, SwitchedOffAreaStillGetsTheReleaseOfItsPress) {
  Object& field = Area("Field", {0, 0, 0});
  Load();
  Down(W(0, 0));
  // Switched off while held (a gift waiting): the pointer is no longer over it, but the press still ends.
  field.GetComponent<ContactArea>()->SetEnabled(false);
  Frames(1);
  Up(W(0, 0));
  EXPECT_EQ(events, (Events{"Field:enter", "Field:down", "Field:exit", "Field:up"}));
  events.clear();
  Tap(W(0, 0));
  EXPECT_TRUE(events.empty());
}

TEST_F(PointerDispatchTest, AreasMovingUnderAStillPointerGetEnterAndExit) {
  Object& goblin = Area("Goblin", {5, 0, 0});
  Load();
  Move(W(0, 0));
  EXPECT_TRUE(events.empty());
  goblin.GetTransform().SetLocalPosition({0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(events, (Events{"Goblin:enter"}));
  goblin.GetTransform().SetLocalPosition({-5, 0, 0});
  Frames(1);
  EXPECT_EQ(events, (Events{"Goblin:enter", "Goblin:exit"}));
}

TEST_F(PointerDispatchTest, OnlyLiveComponentsHearAndOnlyThePointerCounts) {
  Object& field = Area("Field", {0, 0, 0});
  Load();
  field.GetComponent<PointerLog>()->SetEnabled(false);
  Tap(W(0, 0));
  EXPECT_TRUE(events.empty()) << "a disabled script hears nothing";
  field.GetComponent<PointerLog>()->SetEnabled(true);
  Move(W(4, 4));
  events.clear();
  // The second finger is not the pointer.
  Down(W(4, 4), 0);
  Down(W(0, 0), 1);
  Up(W(0, 0), 1);
  Up(W(4, 4), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(PointerDispatchTest, UiDoesNotBlockAndTracesAreWritten) {
  std::vector<std::string> trace;
  engine.SetTraceSink([&](std::string_view line) { trace.emplace_back(line); });
  CallLog& shot = NewLog("Shot");
  Area("Field", {0, 0, 0}, {20, 20});
  Object& canvas = NewCanvas();
  Control(canvas, "Bomb", {600, 300}, {80, 80})
      .AddComponent<UiPointerBindings>()
      ->onPointerDown.push_back(Bind(shot.GetObject(), "Clickdown", 1));
  Load();
  Down(At({640, 340}));
  EXPECT_EQ(shot.calls, (std::vector<std::string>{"Clickdown(1)"}));
  EXPECT_EQ(events, (Events{"Field:enter", "Field:down"}));
  EXPECT_TRUE(input.IsPointerOverUi()) << "the script asks for itself";
  EXPECT_EQ(trace,
            (std::vector<std::string>{"[t=0.017] ui down /Canvas/Bomb", "[t=0.017] pointer enter /Field",
                                      "[t=0.017] pointer down /Field"}));
}

}  // namespace
}  // namespace lk::test
