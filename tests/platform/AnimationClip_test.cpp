#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/FileLayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpriteHolder.h"
#include "platform/anim/Tintable.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"

namespace lk::test {
namespace {

// Stands in for a sprite: a colour and a sprite name that clips can animate.
class Picture : public Component, public Tintable, public SpriteHolder {
 public:
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
  void SetSpriteName(const std::string& name) override { sprite = name; }

  Color color = kWhite;
  std::string sprite;
};

// Notes the lifecycle hooks of its object.
class Hooks : public Component {
 public:
  void Awake() override { calls.push_back("awake"); }
  void OnEnable() override { calls.push_back("enable"); }
  void Start() override { calls.push_back("start"); }
  void Update() override {
    if (calls.empty() || calls.back() != "update") calls.push_back("update");
  }
  void OnDisable() override { calls.push_back("disable"); }

  std::vector<std::string> calls;
};

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " component " << i;
}

// The clip "show" of tests/fixtures/anim/pose.json on Door(Child(Leaf)); Child starts hidden.
class AnimationClipTest : public EngineTest {
 protected:
  AnimationClipTest() : animation(engine, files, LANEKEEP_FIXTURES_DIR) {
    RegisterAnimationTypes(engine.Types());
    auto door = engine.CreateObject("Door");
    door->GetTransform().SetLocalPosition({3.0f, 4.0f, 7.0f});
    auto child = engine.CreateObject("Child");
    childPicture = AddTestComponent<Picture>(*child, "Picture");
    childPicture->color = {0.2f, 0.4f, 0.6f, 1.0f};
    hooks = AddTestComponent<Hooks>(*child, "Hooks");
    child->SetActive(false);
    auto leaf = engine.CreateObject("Leaf");
    leafPicture = AddTestComponent<Picture>(*leaf, "Picture");
    leaf->GetTransform().SetLocalScale({1.0f, 1.0f, 4.0f});
    leaf->SetParent(child.get());
    child->SetParent(door.get());
    door->AddComponent<Animator>()->controller = "pose";
    engine.AddScene("s", {door});
    doorObject = door.get();
    childObject = child.get();
    leafObject = leaf.get();
  }

  NativeFileLayer files;
  AnimationSystem animation;
  Object* doorObject = nullptr;
  Object* childObject = nullptr;
  Object* leafObject = nullptr;
  Picture* childPicture = nullptr;
  Picture* leafPicture = nullptr;
  Hooks* hooks = nullptr;
};

constexpr float kStep = 0.05f;  // s per frame

TEST_F(AnimationClipTest, KeyframedActivationShowsAChildAtItsKeyAndItsScriptsGetTheirHooks) {
  Frames(1, kStep);  // the state's first pose, at 0 s
  EXPECT_FALSE(childObject->ActiveSelf());
  EXPECT_TRUE(hooks->calls.empty());
  Frames(10, kStep);  // 0.5 s: the key at 0.52 s is not reached yet
  EXPECT_FALSE(childObject->ActiveSelf());
  EXPECT_TRUE(hooks->calls.empty());
  Frames(1, kStep);  // 0.55 s
  EXPECT_TRUE(childObject->ActiveInHierarchy());
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"awake", "enable"}));
  Frames(1, kStep);
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"awake", "enable", "start", "update"}));
}

TEST_F(AnimationClipTest, NumberTracksInterpolateAndSteppedTracksJump) {
  Frames(1, kStep);
  EXPECT_EQ(childPicture->sprite, "closed");
  EXPECT_NEAR(childPicture->color.a, 0.0f, 1e-5f);

  Frames(11, kStep);  // 0.55 s into the 1 s clip
  const float f = 0.55f;
  const glm::vec3 position = doorObject->GetTransform().LocalPosition();
  EXPECT_NEAR(position.x, 10.0f * f, 1e-4f);
  EXPECT_NEAR(position.y, -20.0f * f, 1e-4f);
  EXPECT_FLOAT_EQ(position.z, 7.0f) << "a key of [x, y] leaves z alone";
  ExpectNear(childPicture->color, {0.2f, 0.4f, 0.6f, f}, "alpha keeps the colour");
  EXPECT_EQ(childPicture->sprite, "open");
  const glm::vec3 scale = leafObject->GetTransform().LocalScale();
  EXPECT_NEAR(scale.x, 1.0f + 2.0f * f, 1e-4f);
  EXPECT_NEAR(scale.y, 1.0f + 4.0f * f, 1e-4f);
  EXPECT_FLOAT_EQ(scale.z, 4.0f);
  EXPECT_NEAR(leafObject->GetTransform().LocalEulerAngles().z, 90.0f * f, 1e-3f);
  const glm::vec4 blue{0.0f, 0.0f, 1.0f, 128.0f / 255.0f};
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  ExpectNear(leafPicture->color, red + (blue - red) * f, "colour");

  Frames(20, kStep);  // past the end: a clip that does not loop holds its last keys
  const glm::vec3 end = doorObject->GetTransform().LocalPosition();
  EXPECT_NEAR(end.x, 10.0f, 1e-5f);
  EXPECT_NEAR(end.y, -20.0f, 1e-5f);
  EXPECT_NEAR(childPicture->color.a, 1.0f, 1e-5f);
  ExpectNear(leafPicture->color, blue, "last colour");
  EXPECT_NEAR(leafObject->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(AnimationClipTest, ATrackWhoseObjectIsMissingIsReportedAndTheOthersPlay) {
  Frames(12, kStep);
  EXPECT_TRUE(
      log.Contains("/Door: Animator: anim/pose.json: clips.show.tracks[7]: path \"Child/Nope\": no such "
                   "object under /Door"));
  EXPECT_TRUE(childObject->ActiveSelf());
}

TEST_F(AnimationClipTest, ADisabledAnimatorLeavesThePropertiesAsTheyAre) {
  Frames(5, kStep);
  doorObject->GetComponent<Animator>()->SetEnabled(false);
  doorObject->GetTransform().SetLocalPosition({-1.0f, -1.0f, 0.0f});
  Frames(10, kStep);
  EXPECT_EQ(doorObject->GetTransform().LocalPosition(), glm::vec3(-1.0f, -1.0f, 0.0f));
}

// The looping clip "sweep" of tests/fixtures/anim/fill.json on Panel(Ring, Label): Ring is a real UI
// image; Label has a colour and a sprite but nothing to fill.
class FillTrackTest : public EngineTest {
 protected:
  FillTrackTest() : animation(engine, files, LANEKEEP_FIXTURES_DIR) {
    RegisterAnimationTypes(engine.Types());
    RegisterUiTypes(engine.Types());
    auto panel = engine.CreateObject("Panel");
    auto ring = Make<UiImage>("Ring", &ringImage);
    ringImage->fillMethod = FillMethod::Radial;
    auto label = Make<Picture>("Label");
    ring->SetParent(panel.get());
    label->SetParent(panel.get());
    animator = panel->AddComponent<Animator>();
    animator->controller = "fill";
    engine.AddScene("s", {panel});
  }

  NativeFileLayer files;
  AnimationSystem animation;
  UiImage* ringImage = nullptr;
  Animator* animator = nullptr;
};

TEST_F(FillTrackTest, TheFillFollowsItsKeysLinearlyAndLoops) {
  // Keys: 1 at 0 s, 0.2 at 0.5 s, 0 at 1 s; the clip loops every second.
  struct Case {
    int frames;  // of kStep after the entry frame
    float fill;
  };
  const Case cases[] = {
      {0, 1.0f},   // the entry pose: the first key
      {4, 0.68f},  // 0.2 s: 40% of the way from 1 to 0.2
      {6, 0.2f},   // 0.5 s: on the middle key
      {5, 0.1f},   // 0.75 s: half way from 0.2 to 0
      {4, 0.02f},  // 0.95 s
      {5, 0.68f},  // 1.2 s: the second loop sweeps again from full
  };
  Frames(1, kStep);
  int total = 0;
  for (const Case& c : cases) {
    Frames(c.frames, kStep);
    total += c.frames;
    EXPECT_NEAR(ringImage->FillAmount(), c.fill, 1e-4f) << "after " << total << " frames";
  }
}

TEST_F(FillTrackTest, AFillTrackOnATargetWithoutAFillIsReportedOnceAndTheOthersPlay) {
  const std::string line =
      "/Panel: Animator: anim/fill.json: clips.sweep.tracks[1]: /Panel/Label has no component with a fill "
      "to animate";
  Frames(5, kStep);
  // Restarting the animator enters the state again and looks its targets up again.
  animator->SetEnabled(false);
  Frames(1, kStep);
  animator->SetEnabled(true);
  Frames(5, kStep);
  EXPECT_EQ(LinesContaining(line), 1u);
  EXPECT_NEAR(ringImage->FillAmount(), 0.68f, 1e-4f) << "the ring's track plays on: 0.2 s into the restart";
}

}  // namespace
}  // namespace lk::test
