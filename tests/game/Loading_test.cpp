// Scene loading on the real engine, headless, with small fixture scenes (tests/fixtures/game-loading): the
// level loader and its locks, the tips screen's tips and timing in single and additive mode with its
// default target, and the object kept across scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/loading/DontDestroy.h"
#include "game/loading/Loading.h"
#include "game/loading/LoadingScene.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// Root of the fixture scenes that LoadingTest hands to GameTest by default. The test without a
// menu passes the subfolder "nomenu" below it instead.
const std::filesystem::path kLoading = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-loading";

// Counts its own wake-ups and starts: a script that must not run on a copy that vanishes.
class StartProbe : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<StartProbe>&) {}
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
  // The counts are static so that they outlive the component: a copy removed while waking can no
  // longer be asked, but a wake-up of its script would still show here. SetUp puts both back to
  // zero.
  static inline int awakes = 0;
  static inline int starts = 0;
};

class LoadingTest : public GameTest {
 protected:
  // The probe type is registered in the constructor, before a test body loads a scene, so that a
  // scene naming "StartProbe" can create it. A derived fixture passes another asset folder through
  // the parameter.
  explicit LoadingTest(std::filesystem::path assets = kLoading) : GameTest(std::move(assets)) {
    engine.Types().Register<StartProbe>("StartProbe");
  }
  // The loaders take their orders from static fields, which outlive the engine of a single test.
  // Without this reset a target or a count left by one test would decide what the next one sees.
  // The values set here are also what a test gets when it names no target of its own.
  void SetUp() override {
    Loading::levelLoading.clear();
    Loading::indexTypeLoad = Loading::kOpenLevel;
    LoadingScene::sceneToLoad = LoadingScene::kStartTarget;
    StartProbe::awakes = StartProbe::starts = 0;
  }
  // Returns false when the scene has not become active within the given time, so the caller
  // decides whether that ends the test or is only noted.
  bool RunUntilActive(const std::string& scene, double seconds = 5.0) {
    return RunUntil([&] { return Active() == scene; }, seconds);
  }
  // Removed objects that the engine still visits are left out, so a copy that is on its way out
  // does not count. The comparison yields 0 or 1, which is added directly.
  int ObjectsNamed(const std::string& name) const {
    int count = 0;
    engine.ForEachObject([&](lk::Object& o) { count += !o.IsRemoved() && o.Name() == name; });
    return count;
  }
  float Slider(const std::string& path) const { return Get<lk::UiSlider>(path)->Value(); }
  std::string Tip() const { return Get<lk::UiText>("/Canvas/Tip")->text; }
};

// --- The level loader ---

struct LoaderCase {
  const char* name;
  // The highest level stored as open. The loader also accepts the one after it: with 4 stored, "5"
  // loads and "6" does not.
  int openlevel;
  // Decides how levelLoading is read: 0 takes it as a level number and checks the lock, 1 takes it
  // as a scene name without the lock. With 2 nothing loads.
  int indexTypeLoad;
  const char* levelLoading;
  const char* lands;   // the scene active at the end
  const char* logged;  // a warning that names the problem, or empty
};

class LoaderTest : public LoadingTest, public ::testing::WithParamInterface<LoaderCase> {};

// One body serves both outcomes: where the case lands somewhere else, the progress, the rewritten
// name and the read-ahead are checked; where it stays on "Loader", the shared field must be
// untouched. The setting and the static fields are written before Load, so they are in place when
// the loader starts.
TEST_P(LoaderTest, LoadsWhatItsSharedFieldsNameWhenTheLevelIsOpen) {
  const LoaderCase& c = GetParam();
  settings.Write("openlevel", c.openlevel);
  Loading::indexTypeLoad = c.indexTypeLoad;
  Loading::levelLoading = c.levelLoading;
  Load("Loader");
  std::vector<float> shown;
  // A case that stays on the loader runs through all 120 frames, so a load that merely begins late
  // is caught as well.
  for (int i = 0; i < 120 && Active() == "Loader"; ++i) {
    Frames(1);
    // The slider belongs to the loader's scene, so its path is looked up only while that scene is
    // still active; the frame that switches must not read it.
    if (Active() == "Loader") shown.push_back(Slider("/Progress"));
  }
  Frames(30);
  EXPECT_EQ(Active(), c.lands);
  if (std::string(c.lands) != "Loader") {
    // The progress climbs on the slider as the level builds.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
    EXPECT_EQ(Loading::levelLoading, c.lands) << "a level number becomes the level's scene name";
    EXPECT_EQ(systems->Scenes().ReadAheadStats().used, 1) << "read ahead as the loader started";
  } else {
    EXPECT_EQ(Loading::levelLoading, c.levelLoading);
  }
  // An empty string means that no warning is expected. Otherwise the count must be exactly one
  // after some 150 frames, so a loader that complained again on each frame would fail.
  if (*c.logged) {
    EXPECT_EQ(WarningsContaining(c.logged), 1) << ::testing::PrintToString(log.Captured());
  } else {
    ExpectCleanLog();
  }
}

// Each refusal is arranged so that only one reason can explain it. "AnotherKindDoesNothing" stores
// 30 as the open level, so the lock cannot be what stops level 5, and "ASceneByName" stores 0, so
// level6 can load only if the lock is not consulted for names.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderTest,
                         ::testing::Values(LoaderCase{"NextLevelIsOpen", 4, 0, "5", "level5", ""},
                                           LoaderCase{"TwoAheadIsLocked", 4, 0, "6", "Loader", ""},
                                           LoaderCase{"WonLevelIsOpen", 6, 0, "5", "level5", ""},
                                           LoaderCase{"UnsetDoesNothing", 4, 0, "", "Loader", ""},
                                           LoaderCase{"NotANumberDoesNothing", 4, 0, "five", "Loader",
                                                      "levelLoading \"five\" is not a level"},
                                           LoaderCase{"ASceneByName", 0, 1, "level6", "level6", ""},
                                           LoaderCase{"APathIsNoSceneName", 0, 1, "../scenes/level6",
                                                      "Loader",
                                                      "scene \"../scenes/level6\" is not a known scene"},
                                           LoaderCase{"AnotherKindDoesNothing", 30, 2, "5", "Loader", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The tips screen ---

TEST_F(LoadingTest, SingleModeHoldsAtNineTenthsClearsTheTipAndSwitchesHalfASecondLater) {
  LoadingScene::sceneToLoad = "Target";
  Load("Loading");
  Frames(1);  // the tips screen starts: a tip shows
  const std::string tip = Tip();
  EXPECT_NE(std::find(LoadingScene::kTips.begin(), LoadingScene::kTips.end(), tip), LoadingScene::kTips.end())
      << tip;
  Frames(1);  // one frame on, the load begins at the screen's priority
  EXPECT_EQ(systems->Scenes().BackgroundPriority(), lk::LoadPriority::Low);

  // Collects the slider's distinct values in order; repeats are dropped so that its size counts
  // real steps. The negative heldAt beside it means that the bar has not reached 0.9 yet.
  std::vector<float> shown;
  double heldAt = -1.0;
  // The limit on engine time ends the loop if the switch never comes; the assertion after it then
  // fails instead of the test hanging.
  while (Active() == "Loading" && engine.GetTime().time < 10.0) {
    Frames(1);
    // The frame just run may have replaced the tips screen, and with it the slider and the tip
    // that are read below.
    if (Active() != "Loading") break;
    const float value = Slider("/Canvas/Progress");
    if (shown.empty() || shown.back() != value) shown.push_back(value);
    // Taken only once, at the first frame that shows 0.9. The tip must be gone in that same frame,
    // and the half second is measured from here.
    if (heldAt < 0.0 && value >= 0.9f) {
      heldAt = engine.GetTime().time;
      EXPECT_EQ(Tip(), "") << "the tip goes when the load is done";
    }
    if (heldAt < 0.0) {
      EXPECT_EQ(Tip(), tip) << "the tip stays while loading";
    }
  }
  ASSERT_EQ(Active(), "Target");
  ASSERT_GT(heldAt, 0.0);
  // Read ahead when the tips screen started, and taken by the build.
  EXPECT_EQ(systems->Scenes().ReadAheadStats().used, 1);
  // 201 objects at 25 a frame: the slider moved in several steps and stopped at 0.9.
  EXPECT_GT(shown.size(), 4u) << ::testing::PrintToString(shown);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_FLOAT_EQ(shown.back(), 0.9f);
  // The two quarter-second waits, then the scene is released and activates at the end of a frame.
  const double switchedAfter = engine.GetTime().time - heldAt;
  // The lower bound gives way by a millionth for rounding in the summed frame times. The upper one
  // allows three frames, since waits end on frame boundaries and the activation adds its own.
  EXPECT_GE(switchedAfter, 0.5 - 1e-6);
  EXPECT_LE(switchedAfter, 0.5 + 3 * kFrame);
  EXPECT_EQ(ObjectsNamed("Tips"), 0) << "the new scene replaced the tips screen";
  ExpectCleanLog();
}

// Follows the additive load through its stages: the priority turns High, the target's marker
// appears while the tips screen still stands, and the tips screen goes. Each wait has its own
// limit, so a failure shows which stage got stuck.
TEST_F(LoadingTest, AdditiveModeAddsTheTargetAndThenUnloadsTheTipsScreen) {
  LoadingScene::sceneToLoad = "Target";
  Load("TipsAdditive");
  ASSERT_TRUE(
      RunUntil([&] { return systems->Scenes().BackgroundPriority() == lk::LoadPriority::High; }, 1.0));
  // The target comes in beside the tips screen, which shows the full bar and then goes.
  ASSERT_TRUE(RunUntil([&] { return Find("/Marker") != nullptr; }, 5.0));
  EXPECT_NE(Find("/Tips"), nullptr);
  // One more frame lets the tips screen write the finished state. Here it outlives the load and
  // shows 1.0, whereas in single mode the last value seen is 0.9.
  Frames(1);
  EXPECT_FLOAT_EQ(Slider("/Canvas/Progress"), 1.0f);
  EXPECT_EQ(Tip(), "");
  ASSERT_TRUE(RunUntil([&] { return Find("/Tips") == nullptr; }, 1.0));
  EXPECT_NE(Find("/Marker"), nullptr);
  // The scene itself must be gone, not just its "Tips" object, or emptied scenes would pile up
  // with each load.
  EXPECT_EQ(engine.FindScene("TipsAdditive"), nullptr);
  ExpectCleanLog();
}

TEST_F(LoadingTest, LoadSceneOpensTheTipsScreenAtOnceAtLowPriorityAndItLoadsTheLevel) {
  Load("level6");
  // Starts from the opposite priority, so that the Low expected below can only come from
  // LoadScene. It is checked before a frame runs, which shows that the call itself sets it.
  systems->Scenes().SetBackgroundPriority(lk::LoadPriority::High);
  LoadingScene::LoadScene(engine, "level5");
  EXPECT_EQ(systems->Scenes().BackgroundPriority(), lk::LoadPriority::Low);
  Frames(1);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_TRUE(RunUntilActive("level5"));
  ExpectCleanLog();
}

struct TargetCase {
  const char* name;
  const char* target;
  const char* lands;
  // The total number of warnings in the log, whatever they say, so that an additional complaint
  // fails the case too.
  int warnings;
};

class TipsTargetTest : public LoadingTest, public ::testing::WithParamInterface<TargetCase> {};

// The scene reached and the number of warnings are checked together: falling back to the menu is
// right for "Start" without a word, but an unknown name such as "level99" must be reported once,
// with the name in the message.
TEST_P(TipsTargetTest, ATargetThatIsNoSceneOpensTheMenu) {
  const TargetCase& c = GetParam();
  LoadingScene::sceneToLoad = c.target;
  Load("Loading");
  EXPECT_TRUE(RunUntilActive(c.lands));
  int warnings = 0;
  for (const std::string& line : log.Captured())
    warnings += line.starts_with("warning: ");
  EXPECT_EQ(warnings, c.warnings) << ::testing::PrintToString(log.Captured());
  if (c.warnings > 0) {
    EXPECT_EQ(
        WarningsContaining("scene \"" + std::string(c.target) + "\" is not a known scene; the menu opens"),
        1);
  }
}

// "Start", the default target, means the start of the game: the menu, without a complaint.
INSTANTIATE_TEST_SUITE_P(Targets, TipsTargetTest,
                         ::testing::Values(TargetCase{"DefaultStart", "Start", "StartGame", 0},
                                           TargetCase{"UnknownLevel", "level99", "StartGame", 1},
                                           TargetCase{"APath", "../scenes/level5", "StartGame", 1},
                                           TargetCase{"AKnownLevel", "level5", "level5", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, AnEmptyTargetLeavesTheTipsScreenStanding) {
  LoadingScene::sceneToLoad.clear();
  Load("Loading");
  Seconds(3.0);
  EXPECT_EQ(Active(), "Loading");
  // This is the text stored in the fixture scene. Finding it unchanged shows that with an empty
  // target the screen does not even draw a tip.
  EXPECT_EQ(Tip(), "as the scene gives it");
  ExpectCleanLog();
}

// The tips are spelled out here instead of being taken from LoadingScene::kTips, so that a
// changed, lost or added text is noticed.
TEST_F(LoadingTest, EverySeedShowsOneOfTheSixTipsAndEveryTipComesUp) {
  const std::set<std::string> tips = {"Complete Levels to Unlock New Cannons and Heroes.",
                                      "Learn to switch between Cannons.",
                                      "Replay Completed levels.",
                                      "Use everything you got in Battles.",
                                      "Don't waste Ammo.",
                                      "Upgrade, upgrade, upgrade."};
  std::set<std::string> seen;
  // Stops as soon as all six have been seen. If the draws are even, sixty of them miss some tip
  // only about once in ten thousand, and the seeds are fixed, not random.
  for (std::uint32_t seed = 1; seed <= 60 && seen.size() < tips.size(); ++seed) {
    // Seeded before the scene starts, because the tip is drawn in the first frame.
    engine.Rng().Seed(seed);
    LoadingScene::sceneToLoad = "level5";
    Load("Loading");
    Frames(1);
    const std::string tip = Tip();
    EXPECT_TRUE(tips.contains(tip)) << "seed " << seed << ": " << tip;
    seen.insert(tip);
    // Lets the load finish, so that the next round does not begin in the middle of one.
    ASSERT_TRUE(RunUntilActive("level5"));
  }
  EXPECT_EQ(seen, tips) << "the last tip is drawn as well as the others";
}

class TipsWithoutMenuTest : public LoadingTest {
 protected:
  TipsWithoutMenuTest() : LoadingTest(kLoading / "nomenu") {}
};

// The target is still the default "Start" from SetUp, which leads to the menu, and this asset
// folder has none. The screen then has nowhere to go, so it stays and says so once.
TEST_F(TipsWithoutMenuTest, WithoutAMenuTheDefaultTargetLeavesTheTipsScreenStanding) {
  Load("Loading");
  Seconds(2.0);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_EQ(WarningsContaining("the menu scene \"StartGame\" is not a known scene either"), 1);
}

// --- The object kept across loads ---

TEST_F(LoadingTest, TheFirstKeeperSurvivesLoadsAndTheCopiesOfLaterScenesVanishBeforeTheyAct) {
  Load("KeepA");
  Frames(1);
  // The pointer is kept and compared after each load: an equal-looking copy under the same path
  // would not pass.
  lk::Object* keeper = Find("/Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(DontDestroy::Instance, keeper->GetComponent<DontDestroy>());
  EXPECT_EQ(keeper->GetScene(), engine.KeptSceneIfAny()) << "its whole tree moves to the kept scene";
  EXPECT_EQ(StartProbe::starts, 1);

  // The order covers a different scene with its own keeper as well as the return to the scene the
  // first keeper came from.
  for (const char* next : {"KeepB", "KeepA", "KeepB"}) {
    ASSERT_TRUE(systems->Scenes().LoadScene(next));
    Frames(2);
    EXPECT_EQ(Active(), next);
    EXPECT_EQ(Find("/Keeper"), keeper) << next;
    EXPECT_EQ(ObjectsNamed("Keeper"), 1) << next;
    EXPECT_EQ(ObjectsNamed("Music"), 1) << "its children come along: " << next;
  }
  EXPECT_NE(Find("/SceneB"), nullptr);
  // The copies were removed while waking: their other scripts never woke or started.
  EXPECT_EQ(StartProbe::awakes, 1);
  // Still the single start of the first keeper. A probe on a copy that had been allowed to run
  // would have raised the count during the three loads.
  EXPECT_EQ(StartProbe::starts, 1);
  EXPECT_EQ(DontDestroy::Instance, keeper->GetComponent<DontDestroy>());
  ExpectCleanLog();
}

}  // namespace
}  // namespace lanekeep::test
