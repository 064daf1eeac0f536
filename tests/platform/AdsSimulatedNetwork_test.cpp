/*
 * Drives the simulated ad network through an engine stepped in fixed frames and checks which ad
 * events arrive, in which order and in which frame. The fixture owns the network; Watch subscribes
 * to an ad and Note records its events, with their frame numbers, in two lists the tests compare.
 * A test usually loads an ad, steps past the load delay, shows it, closes it by call or by tap,
 * and steps once more, because events are delivered by a frame and not by the call that causes
 * them. The seed test at the end builds an engine of its own for each run, so that only the seed
 * differs.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/EngineTypes.h"
#include "platform/ads/TestAdOverlay.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace lk::test {
namespace {

// Frames of 1/20 s: the delays below are whole numbers of frames.
constexpr float kStep = 0.05f;
constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000000";

// A fill rate of 1 lets every request succeed, so tests of failure lower it themselves. Tests
// count on these delays as frames: 0.5 s / 0.05 s = 10 to load, 1 s / 0.05 s = 20 to earn the
// reward.
SimulatedAdSettings TestSettings() {
  SimulatedAdSettings s;
  s.fillRate = 1.0f;
  s.loadDelay = 0.5f;  // 10 frames
  s.failureMessage = "Test network: no fill";
  s.rewardType = "coins";
  s.rewardAmount = 10.0;
  s.rewardCountdown = 1.0f;  // 20 frames
  return s;
}

// Asks for a rewarded video from its first update, as a menu script would.
class Requester : public Component {
 public:
  // Loads from inside a frame, where the tests otherwise call LoadAd between frames; the flag
  // keeps it to one request.
  void Update() override {
    if (asked) return;
    asked = true;
    GetEngine().GetService<AdsSdk>()->RewardedVideo().LoadAd({}, kUnit);
  }
  bool asked = false;
};

class SimulatedAdNetworkTest : public EngineTest {
 protected:
  SimulatedAdNetworkTest() : network(engine, TestSettings()) {
    RegisterEngineTypes(engine.Types());
    // Everything between the first and the last phase of a frame counts as inside the frame.
    engine.AddHook(Phase::Physics, [this] { inFrame = true; });
    engine.AddHook(Phase::Draw, [this] { inFrame = false; });
  }

  void Steps(int count) { Frames(count, kStep); }

  // Notes an event with the frame it arrived in; every event must arrive on the main thread, inside
  // Engine::Frame.
  void Note(const std::string& what) {
    EXPECT_TRUE(inFrame) << what << " arrived outside a frame";
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
    events.push_back(what);
    // Kept in step with events: frames[i] is the frame in which events[i] arrived.
    frames.push_back(static_cast<int>(engine.GetTime().frameCount));
  }

  // Subscriptions add up, so watch an ad once; a second call would record each event twice. The
  // rewarded video is one object reused for every load, while each interstitial is watched after
  // it is created.
  void Watch(RewardedVideoAd& ad) {
    ad.OnAdLoaded.Subscribe([this] { Note("loaded"); });
    ad.OnAdFailedToLoad.Subscribe([this](const std::string& message) { Note("failed: " + message); });
    ad.OnAdOpening.Subscribe([this] { Note("opening"); });
    ad.OnAdStarted.Subscribe([this] { Note("started"); });
    ad.OnAdRewarded.Subscribe([this](const AdReward& reward) {
      Note("rewarded " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
    });
    ad.OnAdClosed.Subscribe([this] { Note("closed"); });
    ad.OnAdLeavingApplication.Subscribe([this] { Note("leaving"); });
  }

  void Watch(InterstitialAd& ad) {
    ad.OnAdLoaded.Subscribe([this] { Note("loaded"); });
    ad.OnAdFailedToLoad.Subscribe([this](const std::string& message) { Note("failed: " + message); });
    ad.OnAdOpening.Subscribe([this] { Note("opening"); });
    ad.OnAdClosed.Subscribe([this] { Note("closed"); });
    ad.OnAdLeavingApplication.Subscribe([this] { Note("leaving"); });
  }

  // Taps the screen at a point (screen pixels): pressed in one frame, released in the next.
  void Tap(Input& input, glm::vec2 screen) {
    // Takes two frames, which count towards any running delay. The test must have built an Input
    // and a UiSystem on this engine for the tap to reach a button.
    input.Push({PointerAction::Down, PointerEvent::kMouse, screen});
    Steps(1);
    input.Push({PointerAction::Up, PointerEvent::kMouse, screen});
    Steps(1);
  }

  // Spends the ten frames of the load delay, which also complete any other load already pending,
  // and leaves "loaded" in events. It checks with EXPECT because GoogleTest's ASSERT macros cannot
  // be used in a function that returns a value.
  std::shared_ptr<InterstitialAd> LoadedInterstitial() {
    auto ad = network.CreateInterstitial(kUnit);
    Watch(*ad);
    ad->LoadAd({});
    Steps(10);
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }

  SimulatedAdNetwork network;
  bool inFrame = false;
  // Taken while the fixture is built, on the thread that runs the test and its frames.
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> events;
  std::vector<int> frames;
};

using Events = std::vector<std::string>;

TEST_F(SimulatedAdNetworkTest, RewardedVideoEventsArriveInOrderDuringFrames) {
  RewardedVideoAd& video = network.RewardedVideo();
  Watch(video);
  video.LoadAd({}, kUnit);
  EXPECT_TRUE(events.empty());
  Steps(10);
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  // The overlay is up at once; its events wait for the frame.
  EXPECT_TRUE(network.OverlayOpen());
  EXPECT_EQ(events, Events{"loaded"});
  // Show came after frame 10, so frame 11 is the first to count down: after 19 frames 1 - 19 ×
  // 0.05 = 0.05 s is left, and frame 30 brings it to zero and pays the reward.
  Steps(19);
  EXPECT_NEAR(network.RewardCountdownLeft(), 0.05f, 1e-4);
  Steps(1);
  EXPECT_FLOAT_EQ(network.RewardCountdownLeft(), 0.0f);
  EXPECT_TRUE(network.CloseOverlay());
  Steps(1);
  EXPECT_EQ(events, (Events{"loaded", "opening", "started", "rewarded 10 coins", "closed"}));
  EXPECT_EQ(frames, (std::vector<int>{10, 11, 11, 30, 31}));
  EXPECT_FALSE(network.OverlayOpen());
  EXPECT_FALSE(video.IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, NoFillFailsWithTheConfiguredMessage) {
  SimulatedAdSettings settings = TestSettings();
  settings.fillRate = 0.0f;
  // Replaces the settings before either request is made, so both are decided at a fill rate of
  // zero.
  network.SetSettings(settings);
  auto interstitial = network.CreateInterstitial(kUnit);
  Watch(*interstitial);
  Watch(network.RewardedVideo());
  interstitial->LoadAd({});
  network.RewardedVideo().LoadAd({}, kUnit);
  Steps(10);
  EXPECT_EQ(events, (Events{"failed: Test network: no fill", "failed: Test network: no fill"}));
  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_FALSE(network.RewardedVideo().IsLoaded());
  EXPECT_EQ(network.UnfilledCount(), 2);
  // Nothing loaded, nothing shown.
  network.RewardedVideo().Show();
  interstitial->Show();
  Steps(1);
  EXPECT_FALSE(network.OverlayOpen());
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(log.Contains("rewarded video: Show refused: no video is loaded"));
}

// A request made inside frame 1 starts its delay there: no delay answers in the same frame, 0.25 s
// in frame 1 + 5 = 6, and 0.5 s in frame 1 + 10 = 11. The cases at time scale 0 would never load
// if the delay ran on scaled time.
TEST_F(SimulatedAdNetworkTest, LoadDelayRunsOnUnscaledTimeFromTheRequestingFrame) {
  struct Case {
    float delay;
    float timeScale;
    int frame;  // the request is made in frame 1
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1}, {0.05f, 1.0f, 2}, {0.5f, 1.0f, 11}, {0.25f, 0.0f, 6}, {0.5f, 0.0f, 11}};
  for (const Case& c : cases) {
    // A new network for each case starts with an unloaded, unwatched video. Requester must reach
    // this one through the AdsSdk service, since the fixture's own network is not watched here.
    SimulatedAdNetwork own(engine, [&] {
      SimulatedAdSettings s = TestSettings();
      s.loadDelay = c.delay;
      return s;
    }());
    events.clear();
    frames.clear();
    Watch(own.RewardedVideo());
    engine.GetTime().timeScale = c.timeScale;
    // The frame count runs on from case to case, so the arrival is measured from here.
    const auto start = static_cast<int>(engine.GetTime().frameCount);
    auto object = Make<Requester>("Menu");
    Scene& scene = engine.AddScene("menu", {object});
    // One frame more than the slowest case needs.
    Steps(12);
    ASSERT_EQ(events, Events{"loaded"}) << "delay " << c.delay;
    EXPECT_EQ(frames[0] - start, c.frame) << "delay " << c.delay << " at time scale " << c.timeScale;
    engine.UnloadScene(scene);
  }
  engine.GetTime().timeScale = 1.0f;
}

TEST_F(SimulatedAdNetworkTest, ClosingARewardedVideoEarlyPaysNothing) {
  Input input(engine);
  UiSystem ui(engine, input);
  RewardedVideoAd& video = network.RewardedVideo();
  Watch(video);
  video.LoadAd({}, kUnit);
  Steps(10);
  video.Show();
  // With the two frames of the tap, the ad closes after about half of its one-second countdown.
  Steps(8);
  // The close button sits in the top-right corner of the 1280×720 screen.
  Object* overlay = network.Overlay();
  ASSERT_NE(overlay, nullptr);
  Tap(input, {1220.0f, 60.0f});
  EXPECT_FALSE(network.OverlayOpen());
  // Two seconds, well past the end of the countdown, so a reward that was still pending would show
  // up in events.
  Steps(40);
  EXPECT_EQ(events, (Events{"loaded", "opening", "started", "closed"}));
  // The overlay object is gone with its subtree.
  EXPECT_TRUE(engine.KeptScene().Roots().empty());
}

TEST_F(SimulatedAdNetworkTest, InterstitialCoversTheScreenInTheKeptSceneUntilClosed) {
  Input input(engine);
  UiSystem ui(engine, input);
  auto ad = LoadedInterstitial();
  ad->Show();
  Object* overlay = network.Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetScene(), &engine.KeptScene());
  ASSERT_NE(overlay->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder, TestAdOverlay::kSortingOrder);
  UiLayout layout;
  const Rect backdrop = layout.Of(*overlay->FindChild("Backdrop")).rect;
  EXPECT_EQ(backdrop, (Rect{{0.0f, 0.0f}, {1280.0f, 720.0f}}));
  // A point in the bottom-left corner, away from the buttons: the ad catches input over the whole
  // screen, not just on its controls.
  EXPECT_TRUE(ui.IsOverUi({5.0f, 715.0f}));
  EXPECT_TRUE(overlay->GetComponent<TestAdOverlay>()->open);
  Steps(5);
  // The game runs on behind the ad.
  EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_TRUE(network.OverlayOpen());
  // The visit button sits in the middle, below the detail line.
  Tap(input, {640.0f, 480.0f});
  EXPECT_TRUE(network.OverlayOpen());
  Tap(input, {1220.0f, 60.0f});
  // Visiting reports "leaving" but keeps the ad open; only the close button ends it.
  EXPECT_EQ(events, (Events{"loaded", "opening", "leaving", "closed"}));
  EXPECT_FALSE(network.OverlayOpen());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, ADestroyedInterstitialNeverShowsOrSpeaksAgain) {
  auto ad = LoadedInterstitial();
  ad->Destroy();
  ad->Show();
  Steps(1);
  EXPECT_FALSE(network.OverlayOpen());
  EXPECT_TRUE(log.Contains("Show refused: it was destroyed"));
  ad->LoadAd({});
  // Twice the load delay, so a load that still ran after Destroy would have reported by now.
  Steps(20);
  EXPECT_EQ(events, Events{"loaded"});

  // Destroyed while on screen: the overlay goes, and the opening already queued is dropped.
  auto second = LoadedInterstitial();
  events.clear();
  second->Show();
  // No frame runs between Show and Destroy, so "opening" is still queued; neither it nor a
  // "closed" may arrive.
  second->Destroy();
  Steps(2);
  EXPECT_FALSE(network.OverlayOpen());
  EXPECT_TRUE(events.empty());
}

TEST_F(SimulatedAdNetworkTest, OnlyOneAdIsOnScreenAtATime) {
  Watch(network.RewardedVideo());
  network.RewardedVideo().LoadAd({}, kUnit);
  // The video was requested first, so the ten frames spent here load it as well.
  auto ad = LoadedInterstitial();
  ad->Show();
  network.RewardedVideo().Show();
  EXPECT_TRUE(log.Contains("Show refused: another ad is on screen"));
  // A refused Show does not use up the loaded video, which can be shown as soon as the other ad
  // closes, with no frame in between.
  EXPECT_TRUE(network.RewardedVideo().IsLoaded());
  network.CloseOverlay();
  network.RewardedVideo().Show();
  EXPECT_TRUE(network.OverlayOpen());
}

// With no delay and no fill, each failure handler requests the next ad at once. The answer to that
// request has to wait for the next frame, or the handlers would recurse without end; five frames
// therefore give exactly five failures.
TEST_F(SimulatedAdNetworkTest, RetryingAtOnceAfterEachFailureTakesAFramePerAttempt) {
  SimulatedAdSettings settings = TestSettings();
  settings.fillRate = 0.0f;
  settings.loadDelay = 0.0f;
  network.SetSettings(settings);
  // Holds every ad made, so the one whose handler is running stays alive while that handler adds
  // the next.
  std::vector<std::shared_ptr<InterstitialAd>> made;
  int failures = 0;
  std::function<void()> request = [&] {
    made.push_back(network.CreateInterstitial(kUnit));
    made.back()->OnAdFailedToLoad.Subscribe([&](const std::string&) {
      ++failures;
      request();
    });
    made.back()->LoadAd({});
  };
  request();
  Steps(5);
  EXPECT_EQ(failures, 5);
}

TEST_F(SimulatedAdNetworkTest, AnOverlayRemovedByAScriptCountsAsClosed) {
  auto ad = LoadedInterstitial();
  ad->Show();
  Steps(1);
  // Bypasses CloseOverlay: the network has to notice that its overlay object is gone and still
  // report "closed".
  network.Overlay()->Remove();
  Steps(1);
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
  EXPECT_FALSE(network.OverlayOpen());
}

TEST_F(SimulatedAdNetworkTest, BannersShowAndHideAStripUntilDestroyed) {
  auto banner = network.CreateBanner("", AdPosition::Bottom);
  banner->Show();
  EXPECT_TRUE(banner->IsShown());
  EXPECT_NE(engine.KeptScene().Find("/TestBannerBottom"), nullptr);
  banner->Hide();
  // The strip is looked up a frame after Hide, so this does not require it to vanish within the
  // call.
  Steps(1);
  EXPECT_FALSE(banner->IsShown());
  EXPECT_EQ(engine.KeptScene().Find("/TestBannerBottom"), nullptr);
  banner->Destroy();
  banner->Show();
  EXPECT_FALSE(banner->IsShown());
}

TEST_F(SimulatedAdNetworkTest, SettingsOutOfRangeAreBroughtIntoRange) {
  SimulatedAdSettings settings = TestSettings();
  settings.fillRate = 2.0f;
  settings.loadDelay = -1.0f;
  network.SetSettings(settings);
  // Each value moves to the nearest end of its range: 2 becomes 1 and -1 becomes 0.
  EXPECT_FLOAT_EQ(network.Settings().fillRate, 1.0f);
  EXPECT_FLOAT_EQ(network.Settings().loadDelay, 0.0f);
  EXPECT_TRUE(log.Contains("fillRate 2 is out of range; using 1"));
}

// Which of 40 requests get an ad at a fill rate of one half, for a seed.
std::vector<bool> Fills(uint32_t seed) {
  Log log;
  // Discards the log lines, which would otherwise clutter the output of 40 requests per run.
  log.SetSink([](LogLevel, std::string_view) {});
  Engine engine(log);
  RegisterEngineTypes(engine.Types());
  // Seeded before the first request, since the fills are drawn from the engine's generator.
  engine.Rng().Seed(seed);
  SimulatedAdSettings settings = TestSettings();
  settings.fillRate = 0.5f;
  // Lets the single frame of each pass answer its request, so every pass adds one entry.
  settings.loadDelay = 0.0f;
  SimulatedAdNetwork network(engine, settings);
  std::vector<bool> fills;
  network.RewardedVideo().OnAdLoaded.Subscribe([&] { fills.push_back(true); });
  network.RewardedVideo().OnAdFailedToLoad.Subscribe([&](const std::string&) { fills.push_back(false); });
  for (int i = 0; i < 40; ++i) {
    network.RewardedVideo().LoadAd({}, kUnit);
    engine.Frame(kStep);
    // A loaded video stays until shown: show and close it so that the next request loads anew.
    if (network.RewardedVideo().IsLoaded()) {
      network.RewardedVideo().Show();
      network.CloseOverlay();
    }
  }
  return fills;
}

TEST(SimulatedAdNetworkSeedTest, TheSameSeedGivesTheSameFills) {
  const std::vector<bool> first = Fills(7);
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(Fills(7), first);
  EXPECT_NE(Fills(8), first);
  // About 20 of 40 are expected. The wide bounds only catch a rate that is ignored or far off, and
  // the fixed seed keeps the result the same from run to run.
  const auto filled = std::count(first.begin(), first.end(), true);
  EXPECT_GT(filled, 5);
  EXPECT_LT(filled, 35);
}

}  // namespace
}  // namespace lk::test
