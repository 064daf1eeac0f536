// References resolved while a build goes: those whose object and target lie in roots the build has
// finished are resolved between its steps, and the scene and its error lines come out as when every
// reference is resolved by the step that finishes it, whatever the step size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"
#include "tests/platform/SceneOutline.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

struct Linker : Component {
  Ref<Object> target;
  std::vector<Ref<Object>> targets;
  static void Describe(TypeBuilder<Linker>& b) {
    b.Field("target", &Linker::target).Field("targets", &Linker::targets);
  }
};

// A copy of the pair points at its own children; the scene's instance overrides its target.
constexpr const char* kPair =
    R"({"object": {"name": "Pair", "components": [{"type": "Linker", "target": "Left"}],
    "children": [{"name": "Left"}, {"name": "Right", "components": [{"type": "Linker", "target": "Left"}]}]}})";

// References forward and backward between roots, within a root, inside a prefab copy and overriding the
// copy's own, to a prefab, and a root name that two roots share (the first one is meant).
constexpr const char* kGood = R"({"objects": [
  {"name": "First", "components": [{"type": "Linker", "target": "/Third/Inner",
                                    "targets": ["/Second", "/Third", "/First"]}]},
  {"name": "Second", "components": [{"type": "Linker", "target": "/First", "targets": ["/Second/Kid", null]}],
   "children": [{"name": "Kid", "components": [{"type": "Linker", "target": "/Second"}]},
                {"name": "Kid2", "components": [{"type": "Linker", "target": "/Copy/Right"}]}]},
  {"prefab": "Pair", "name": "Copy", "overrides": {".": {"Linker": {"target": "/Second/Kid"}}}},
  {"name": "Third", "components": [{"type": "Linker", "target": "prefab:Pair", "targets": ["/Later", "/Copy"]}],
   "children": [{"name": "Inner", "components": [{"type": "Linker", "target": "/Copy/Right"}]}]},
  {"name": "First", "components": [{"type": "Linker", "target": "/First"}]},
  {"name": "Later", "components": [{"type": "Linker", "target": "/Third/Inner"}]}
]})";

// Problems in whole roots and in the last one, between others that resolve.
constexpr const char* kBad = R"({"objects": [
  {"name": "First", "components": [{"type": "Linker", "target": "/Nowhere", "targets": ["/Later/None"]}]},
  {"name": "Second", "components": [{"type": "Linker", "target": "/First/Gone", "targets": ["/First", "//"]}]},
  {"prefab": "Pair", "name": "Copy", "overrides": {".": {"Linker": {"target": "/"}}}},
  {"name": "Third", "components": [{"type": "Linker", "target": "prefab:Missing"}]},
  {"name": "Later", "components": [{"type": "Linker", "target": "/Second/Nothing"}]}
]})";

class SceneBuildReferencesTest : public ::testing::Test {
 protected:
  SceneBuildReferencesTest() {
    dir_ = fs::temp_directory_path() / ("lanekeep_references_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "prefabs");
    std::ofstream(dir_ / "prefabs" / "Pair.json") << kPair;
    std::ofstream(dir_ / "good.json") << kGood;
    std::ofstream(dir_ / "bad.json") << kBad;
    engine_.Types().Register<Linker>("Linker");
    loader_ = std::make_unique<SceneLoader>(engine_, files_, dir_);
  }
  ~SceneBuildReferencesTest() override { fs::remove_all(dir_); }

  // Builds in steps of `perStep` objects (0: at once).
  std::unique_ptr<SceneBuild> Build(const std::string& scene, int perStep) {
    auto build = loader_->Begin(dir_ / (scene + ".json"), "scenes/" + scene + ".json");
    if (perStep == 0) build->BuildAll();
    while (!build->Finished())
      build->Step(perStep);
    return build;
  }

  Log log_;
  NativeFileLayer files_;
  Engine engine_{log_};
  fs::path dir_;
  std::unique_ptr<SceneLoader> loader_;
};

TEST_F(SceneBuildReferencesTest, AnyStepSizeGivesTheSceneAndTheErrorLinesOfABuildAtOnce) {
  auto whole = Build("good", 0);
  ASSERT_FALSE(whole->Failed()) << ::testing::PrintToString(whole->Errors());
  const std::vector<std::shared_ptr<Object>> roots = whole->TakeRoots();
  const std::string outline = test::SceneOutline(roots);
  // What the references came to, as a build at once makes them.
  const auto linker = [&](std::size_t root, const std::string& child = "") {
    Object* object = child.empty() ? roots[root].get() : roots[root]->Find(child);
    return object ? object->GetComponent<Linker>() : nullptr;
  };
  ASSERT_EQ(roots.size(), 6u);
  EXPECT_EQ(linker(0)->target.Get(), roots[3]->Find("Inner"));
  EXPECT_EQ(linker(1)->target.Get(), roots[0].get());
  EXPECT_EQ(linker(2)->target.Get(), roots[1]->Find("Kid")) << "the instance's override, over the copy's own";
  EXPECT_EQ(linker(2, "Right")->target.Get(), roots[2]->Find("Left"));
  EXPECT_EQ(linker(4)->target.Get(), roots[0].get()) << "the first root of that name";
  EXPECT_NE(linker(3)->target.Get(), nullptr) << "the prefab's template";

  const std::vector<std::string> errors = Build("bad", 0)->Errors();
  ASSERT_GE(errors.size(), 6u) << ::testing::PrintToString(errors);
  for (const int perStep : {1, 2, 3, 5}) {
    auto stepped = Build("good", perStep);
    ASSERT_FALSE(stepped->Failed()) << perStep << ": " << ::testing::PrintToString(stepped->Errors());
    EXPECT_EQ(test::SceneOutline(stepped->TakeRoots()), outline) << perStep << " a step";
    EXPECT_EQ(Build("bad", perStep)->Errors(), errors) << perStep << " a step";
  }
}

TEST_F(SceneBuildReferencesTest, AReferenceBetweenFinishedRootsIsSetBeforeTheBuildEnds) {
  auto build = loader_->Begin(dir_ / "good.json", "scenes/good.json");
  // One object a step: once the copy is begun, the roots before it are whole.
  while (!build->Finished() && build->Roots().size() < 3)
    build->Step(1);
  ASSERT_FALSE(build->Finished());
  const std::vector<std::shared_ptr<Object>>& made = build->Roots();
  const Linker* second = made[1]->GetComponent<Linker>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->target.Get(), made[0].get()) << "/First, from the second root";
  ASSERT_EQ(second->targets.size(), 2u);
  EXPECT_EQ(second->targets[0].Get(), made[1]->Find("Kid"));
  EXPECT_EQ(made[1]->Find("Kid2")->GetComponent<Linker>()->target.Get(), nullptr)
      << "the copy it names is not whole yet";
  EXPECT_EQ(made[0]->GetComponent<Linker>()->target.Get(), nullptr) << "the third root is not made yet";
  while (!build->Finished())
    build->Step(1);
  EXPECT_FALSE(build->Failed()) << ::testing::PrintToString(build->Errors());
}

}  // namespace
}  // namespace lk
