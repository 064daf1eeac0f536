// Contacts between areas: when both sides are told of a begin of touching, which components hear it, the
// order and trace of delivery, and objects hidden, shown or removed from inside a handler.
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace lk::test {
namespace {

// --- Contact enter rules ---

// What happens to B (which starts overlapping A) before a frame of one step.
enum class Act {
  Stay,
  Apart,
  Back,
  ApartAndBack,
  Hide,
  Show,
  HideAndShow,
  DisableArea,
  EnableArea,
  DisableAndEnable
};

struct Beat {
  Act act;
  int enters;  // enters A and B have each had after the frame
};

struct RuleCase {
  const char* name;
  bool startsHidden;
  std::vector<Beat> beats;
};

class ContactRuleTest : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  void Do(Act act, Object& b) {
    ContactArea& area = AreaOf(b);
    switch (act) {
      case Act::Stay:
        break;
      case Act::Apart:
        MoveTo(b, {5.0f, 0.0f, 0.0f});
        break;
      case Act::Back:
        MoveTo(b, {0.5f, 0.0f, 0.0f});
        break;
      case Act::ApartAndBack:
        MoveTo(b, {5.0f, 0.0f, 0.0f});
        MoveTo(b, {0.5f, 0.0f, 0.0f});
        break;
      case Act::Hide:
        b.Hide();
        break;
      case Act::Show:
        b.Show();
        break;
      case Act::HideAndShow:
        b.Hide();
        b.Show();
        break;
      case Act::DisableArea:
        area.SetEnabled(false);
        break;
      case Act::EnableArea:
        area.SetEnabled(true);
        break;
      case Act::DisableAndEnable:
        area.SetEnabled(false);
        area.SetEnabled(true);
        break;
    }
  }
};

TEST_P(ContactRuleTest, BothSidesAreToldOncePerBeginOfTouching) {
  const RuleCase& c = GetParam();
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.5f, 0.0f, 0.0f});
  if (c.startsHidden) b->Hide();
  engine.AddScene("s", {a, b});
  for (std::size_t i = 0; i < c.beats.size(); ++i) {
    Do(c.beats[i].act, *b);
    Steps(1);
    ASSERT_EQ(LogOf(*a).count, c.beats[i].enters) << "A after beat " << i;
    ASSERT_EQ(LogOf(*b).count, c.beats[i].enters) << "B after beat " << i;
  }
  if (LogOf(*a).count > 0) {
    EXPECT_EQ(LogOf(*a).last.Get(), b.get()) << "A is told of B";
    EXPECT_EQ(LogOf(*b).last.Get(), a.get()) << "B is told of A";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ContactRuleTest,
    ::testing::Values(
        RuleCase{
            "OncePerTouchWhileStayingOverlapped",
            false,
            {{Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}}},
        RuleCase{"AgainAfterLeavingAndComingBack",
                 false,
                 {{Act::Stay, 1}, {Act::Apart, 1}, {Act::Stay, 1}, {Act::Back, 2}, {Act::Stay, 2}}},
        RuleCase{"NotAgainWhenNoStepSawThemApart",
                 false,
                 {{Act::Stay, 1}, {Act::ApartAndBack, 1}, {Act::Stay, 1}}},
        RuleCase{"AgainAfterHidingAndShowingWhileOverlapped",
                 false,
                 {{Act::Stay, 1}, {Act::Hide, 1}, {Act::Stay, 1}, {Act::Show, 2}, {Act::Stay, 2}}},
        RuleCase{"AgainAfterHidingAndShowingBetweenTwoSteps", false, {{Act::Stay, 1}, {Act::HideAndShow, 2}}},
        RuleCase{
            "AgainAfterDisablingAndEnablingTheArea",
            false,
            {{Act::Stay, 1}, {Act::DisableArea, 1}, {Act::Stay, 1}, {Act::EnableArea, 2}, {Act::Stay, 2}}},
        RuleCase{"AgainAfterDisablingAndEnablingBetweenTwoSteps",
                 false,
                 {{Act::Stay, 1}, {Act::DisableAndEnable, 2}, {Act::Stay, 2}}},
        RuleCase{"ADisabledAreaTouchesNothing",
                 false,
                 {{Act::DisableArea, 0}, {Act::Stay, 0}, {Act::EnableArea, 1}}},
        RuleCase{"ShownAlreadyOverlapping", true, {{Act::Stay, 0}, {Act::Show, 1}, {Act::Stay, 1}}},
        RuleCase{"HiddenSidesNeverTouch", true, {{Act::Stay, 0}, {Act::Apart, 0}, {Act::Back, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows its target in its update: the activation happens after that frame's physics phase.
class ShowInUpdate : public Component {
 public:
  void Update() override {
    if (target && !target->ActiveSelf()) target->Show();
  }
  Object* target = nullptr;
};

TEST_F(PhysicsTest, AnObjectShownDuringAFrameGetsItsEnterAtTheNextStepNotInThatFrame) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.3f, 0.0f, 0.0f});
  b->Hide();
  auto shower = engine.CreateObject("Shower");
  AddTestComponent<ShowInUpdate>(*shower, "ShowInUpdate")->target = b.get();
  engine.AddScene("s", {a, b, shower});
  Steps(1);
  ASSERT_TRUE(b->ActiveSelf());
  EXPECT_EQ(LogOf(*a).count, 0) << "the frame that shows it has had its step already";
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1);
  EXPECT_EQ(LogOf(*b).count, 1);
}

TEST_F(PhysicsTest, NoContactsAtTimeScaleZero) {
  engine.AddScene("s", {Box("A", {0.0f, 0.0f, 0.0f}), Box("B", {0.5f, 0.0f, 0.0f})});
  engine.GetTime().timeScale = 0.0f;
  Frames(30);
  EXPECT_TRUE(lines.empty());
  engine.GetTime().timeScale = 1.0f;
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-B", "B<-A"}));
}

TEST_F(PhysicsTest, EveryLiveComponentOfBothObjectsIsToldButNotADisabledOne) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto* second = AddTestComponent<ContactLog>(*a, "ContactLog");
  auto* off = AddTestComponent<ContactLog>(*a, "ContactLog");
  off->SetEnabled(false);
  auto b = Box("B", {0.5f, 0.0f, 0.0f});
  engine.AddScene("s", {a, b});
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1);
  EXPECT_EQ(second->count, 1);
  EXPECT_EQ(off->count, 0);
  EXPECT_EQ(LogOf(*b).count, 1);
}

TEST_F(PhysicsTest, TriggerAndSolidAreasWithoutBodiesTouchEveryKind) {
  // Solid areas without a body stand still, yet still report touching triggers and other solid areas.
  auto ground = Box("Ground", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, false);
  auto wall = Box("Wall", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, false);
  auto trigger = Box("Trigger", {-1.5f, 0.0f, 0.0f}, {1.0f, 1.0f}, true);
  engine.AddScene("s", {ground, wall, trigger});
  Steps(3);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Ground<-Wall", "Wall<-Ground", "Ground<-Trigger", "Trigger<-Ground"}));
  EXPECT_EQ(ground->GetTransform().Position(), glm::vec3(0.0f));
  EXPECT_EQ(wall->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsTest, AreasOfOneObjectNeverTouchEachOther) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  a->AddComponent<ContactArea>()->size = {0.5f, 0.5f};
  auto b = Box("B", {5.0f, 0.0f, 0.0f});
  engine.AddScene("s", {a, b});
  Steps(3);
  EXPECT_TRUE(lines.empty());
  MoveTo(*b, {0.2f, 0.0f, 0.0f});
  Steps(1);
  // Each pair of areas is its own touch: B meets both of A's areas.
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-B", "B<-A", "A<-B", "B<-A"}));
}

// --- Delivery order ---

// Three overlapping areas whose Box2D bodies are made in the reverse of scene order.
std::vector<std::string> RunThreeOverlapping(
    Engine& engine, const std::function<std::shared_ptr<Object>(const char*, float)>& make,
    std::vector<std::string>& lines) {
  auto x = make("X", 0.0f);
  auto y = make("Y", 0.2f);
  auto z = make("Z", 0.4f);
  x->Hide(), y->Hide(), z->Hide();
  Scene& scene = engine.AddScene("three", {x, y, z});
  z->Show(), y->Show(), x->Show();
  engine.Frame(kStepFrame);
  std::vector<std::string> got = lines;
  lines.clear();
  engine.UnloadScene(scene);
  return got;
}

TEST_F(PhysicsTest, ContactsOfAStepAreDeliveredInSceneOrderTheSameEveryRun) {
  const auto make = [this](const char* name, float x) { return Box(name, {x, 0.0f, 0.0f}); };
  const std::vector<std::string> expected{"X<-Y", "Y<-X", "X<-Z", "Z<-X", "Y<-Z", "Z<-Y"};
  EXPECT_EQ(RunThreeOverlapping(engine, make, lines), expected);
  EXPECT_EQ(RunThreeOverlapping(engine, make, lines), expected) << "a second run delivers the same";
}

TEST_F(PhysicsTest, EachDeliveredContactIsTraced) {
  std::vector<std::string> trace;
  engine.SetTraceSink([&](std::string_view line) {
    if (line.find("contact") != std::string_view::npos) trace.emplace_back(line);
  });
  auto parent = engine.CreateObject("Lane");
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  a->SetParent(parent.get());
  engine.AddScene("s", {parent, Box("B", {0.5f, 0.0f, 0.0f})});
  Steps(2);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find("contact /Lane/A /B"), std::string::npos) << trace[0];
}

// --- Changes during delivery ---

// Acts on the object it touches, from inside the contact handler.
class OnContact : public Component {
 public:
  void OnContactEnter(Object& other) override {
    if (action) action(other);
  }
  std::function<void(Object&)> action;
};

TEST_F(PhysicsTest, AHandlerThatHidesItsOwnObjectStopsItsLaterContactsOfTheStep) {
  // The intro target of the first level: the first hit hides it; a second blast in the same step finds
  // it gone and is not reported to it.
  auto target = Box("Target", {0.0f, 0.0f, 0.0f});
  AddTestComponent<OnContact>(*target, "OnContact")->action = [&](Object&) { target->Hide(); };
  auto blast1 = Box("Blast1", {0.3f, 0.0f, 0.0f});
  auto blast2 = Box("Blast2", {-0.3f, 0.0f, 0.0f});
  engine.AddScene("s", {target, blast1, blast2});
  Steps(1);
  EXPECT_EQ(LogOf(*target).count, 1);
  // Blast1 is still told of the target (that delivery had begun), then of Blast2; the target's pair with
  // Blast2 had ended before its turn, so Blast2 only hears of Blast1.
  EXPECT_EQ(lines, (std::vector<std::string>{"Target<-Blast1", "Blast1<-Target", "Blast1<-Blast2",
                                             "Blast2<-Blast1"}));
}

TEST_F(PhysicsTest, ShowingObjectsInsideAHandlerGivesTheirContactsAtTheNextStep) {
  auto enemy = Box("Enemy", {0.0f, 0.0f, 0.0f});
  auto blast = Box("Blast", {0.3f, 0.0f, 0.0f});
  auto next = Box("NextWave", {-0.3f, 0.0f, 0.0f});
  next->Hide();
  AddTestComponent<OnContact>(*enemy, "OnContact")->action = [&](Object&) { next->Show(); };
  engine.AddScene("s", {enemy, blast, next});
  Steps(1);
  EXPECT_EQ(LogOf(*next).count, 0);
  Steps(1);
  EXPECT_EQ(LogOf(*next).count, 2) << "it meets the enemy and the blast";
  EXPECT_EQ(LogOf(*enemy).count, 2);
}

TEST_F(PhysicsTest, RemovingObjectsMidContactIsSafe) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.3f, 0.0f, 0.0f});
  auto c = Box("C", {0.6f, 0.0f, 0.0f});
  AddTestComponent<OnContact>(*a, "OnContact")->action = [](Object& other) {
    if (other.Name() == "B") other.Remove();
  };
  Scene& scene = engine.AddScene("s", {a, b, c});
  b.reset();
  Steps(1);
  // A removed B at their contact: B is not told any more, and its pair with C, due later, is dropped.
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-B", "A<-C", "C<-A"}));
  Steps(3);
  // Removed between steps while overlapping, and a whole scene unloaded from inside a handler.
  c->Remove();
  auto d = Box("D", {0.0f, 0.0f, 0.0f});
  AddTestComponent<OnContact>(*d, "OnContact")->action = [&](Object&) { engine.UnloadScene(scene); };
  engine.AddToScene(scene, d);
  a.reset(), c.reset(), d.reset();
  Steps(3);
  EXPECT_EQ(engine.FindScene("s"), nullptr);
  EXPECT_EQ(physics.TouchingPairs(), 0u);
}

}  // namespace
}  // namespace lk::test
