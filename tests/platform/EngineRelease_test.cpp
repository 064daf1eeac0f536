// Removed objects are let go of at the end of the frame (references read null from then on, hooks have run)
// and their memory is freed a share per frame over the frames after, never in the frame that removed them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "tests/platform/EngineFixture.h"

namespace lk::test {
namespace {

// Counts its destroy hooks and its destructor runs in counters the test owns.
struct Counted : Component {
  int* destroyed = nullptr;
  int* freed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
  ~Counted() override {
    if (freed) ++*freed;
  }
};

class EngineReleaseTest : public EngineTest {
 protected:
  // A scene of `roots` roots with `children` children each, every object with a Counted component.
  Scene& Build(const std::string& name, int roots, int children) {
    std::vector<std::shared_ptr<Object>> made;
    for (int r = 0; r < roots; ++r) {
      auto root = Counting("root" + std::to_string(r));
      for (int c = 0; c < children; ++c) {
        auto child = Counting("child" + std::to_string(c));
        child->SetParent(root.get());
      }
      made.push_back(root);
    }
    return engine.AddScene(name, made);
  }

  std::shared_ptr<Object> Counting(const std::string& name) {
    Counted* c = nullptr;
    auto object = Make<Counted>(name, &c);
    c->destroyed = &destroyed;
    c->freed = &freed;
    return object;
  }

  // Unloads the scene at the end of the next frame, as a scene change does.
  void UnloadInFrame(Scene& scene) {
    Scene* target = &scene;
    engine.AddHook(Phase::EndOfFrame, [this, target]() mutable {
      if (!target) return;
      engine.UnloadScene(*target);
      target = nullptr;
    });
    engine.Frame(kFrame);
  }

  int destroyed = 0;
  int freed = 0;
};

TEST_F(EngineReleaseTest, AnUnloadedSceneIsGoneForScriptsAtOnceAndFreedOverTheFramesAfter) {
  Scene& scene = Build("level", 10, 19);  // 200 objects
  Object* root = scene.Roots().front().get();
  Ref<Object> rootRef = MakeRef(root);
  Ref<Object> childRef = MakeRef(root->Child(3));
  Ref<Counted> componentRef = MakeRef(root->Child(3)->GetComponent<Counted>());
  ASSERT_TRUE(rootRef && childRef && componentRef);

  UnloadInFrame(scene);
  // Every hook ran in the frame of the unload and every reference reads null, as when freed...
  EXPECT_EQ(destroyed, 200);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(rootRef.Get(), nullptr);
  EXPECT_EQ(componentRef.Get(), nullptr);
  // ...but nothing of it was freed in that frame.
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(engine.ReleasedObjects(), 200u);

  // Each later frame frees a bounded share, until nothing is held.
  int frames = 0;
  while (engine.ReleasedObjects() > 0 && frames < 100) {
    const int before = freed;
    engine.Frame(kFrame);
    ++frames;
    EXPECT_LE(freed - before, static_cast<int>(Engine::kFreedPerFrame));
    EXPECT_GT(freed, before);
  }
  EXPECT_EQ(freed, 200);
  EXPECT_EQ(frames,
            (200 + static_cast<int>(Engine::kFreedPerFrame) - 1) / static_cast<int>(Engine::kFreedPerFrame));
  EXPECT_EQ(destroyed, 200);
}

TEST_F(EngineReleaseTest, ARemovedObjectIsGoneAtTheFramesEndAndFreedLater) {
  Scene& scene = Build("level", 1, 2);
  Object* child = scene.Roots().front()->Child(0);
  Ref<Object> ref = MakeRef(child);
  engine.AddHook(Phase::Input, [&] {
    if (ref) ref->Remove();
  });
  Object* seenRemoved = nullptr;
  engine.AddHook(Phase::Animation, [&] {
    // Removed in this frame: still readable until the frame's end.
    if (ref && ref->IsRemoved()) seenRemoved = ref.Get();
  });
  engine.Frame(kFrame);
  EXPECT_EQ(seenRemoved, child);
  EXPECT_FALSE(ref);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(scene.Roots().front()->ChildCount(), 1u);
  engine.Frame(kFrame);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(engine.ReleasedObjects(), 0u);
}

TEST_F(EngineReleaseTest, FlushingRemovalsFreesEverythingAtOnce) {
  Scene& first = Build("first", 4, 4);
  UnloadInFrame(first);
  ASSERT_EQ(engine.ReleasedObjects(), 20u);
  Scene& second = Build("second", 2, 4);
  engine.UnloadScene(second);
  engine.FlushRemovals();
  EXPECT_EQ(freed, 30);
  EXPECT_EQ(engine.ReleasedObjects(), 0u);
}

TEST_F(EngineReleaseTest, NoMoreThanTheHeldLimitWaitsAfterAFrame) {
  // More objects than the engine holds back: the frame after frees all beyond the limit and its share.
  const int children = static_cast<int>(Engine::kReleasedHeld) / 10;
  Scene& scene = Build("crowd", 20, children - 1);
  const auto total = static_cast<std::size_t>(20 * children);
  ASSERT_GT(total, Engine::kReleasedHeld);
  UnloadInFrame(scene);
  EXPECT_EQ(engine.ReleasedObjects(), total);
  engine.Frame(kFrame);
  EXPECT_EQ(engine.ReleasedObjects(), Engine::kReleasedHeld - Engine::kFreedPerFrame);
  EXPECT_EQ(static_cast<std::size_t>(freed), total - engine.ReleasedObjects());
}

TEST_F(EngineReleaseTest, AnObjectHeldElsewhereIsNotLetGoOf) {
  // Whoever holds the object itself keeps it alive as before; the engine frees nothing of it.
  Scene& scene = Build("level", 1, 0);
  std::shared_ptr<Object> held = scene.Roots().front();
  Ref<Object> ref = MakeRef(held.get());
  UnloadInFrame(scene);
  EXPECT_EQ(engine.ReleasedObjects(), 0u);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(held->IsRemoved());
  held.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(freed, 1);
}

}  // namespace
}  // namespace lk::test
