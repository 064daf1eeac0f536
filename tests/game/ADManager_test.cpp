// The ads manager on the real engine and the simulated ad network: one instance for the run, the
// interstitial's spaced retry, the rewarded video's 100 coins, the log lines and the main-thread rule.
#include "game/ads/ADManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "game/GameFixture.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ui/UiButton.h"

namespace lanekeep::test {
namespace {

// Fill rate 1 answers each request with an ad and 0 answers none, so no test depends on chance.
// The failure message is fixed because the tests match complete log lines that end with it.
lk::SimulatedAdSettings Network(float fillRate, float loadDelay) {
  lk::SimulatedAdSettings s;
  s.fillRate = fillRate;
  s.loadDelay = loadDelay;
  s.failureMessage = "No fill here";
  // The tests' timing hangs on this one second: WatchToTheEnd waits 1.2 s to pass it, while the
  // early-close test runs only 10 frames, about 0.17 s.
  s.rewardCountdown = 1.0f;
  return s;
}

class ADManagerTest : public GameTest {
 protected:
  ADManagerTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-ads"), network(engine) {}
  // The manager lets go of the network's rewarded-video service in its destroy hook: the scenes go first.
  ~ADManagerTest() override {
    while (!engine.Scenes().empty())
      engine.UnloadScene(*engine.Scenes().back());
    // Carries out the removals while network still exists: as a member of this class it is
    // destroyed right after this body, before the GameTest base.
    engine.FlushRemovals();
  }

  // The settings go in before the scene loads, because the manager requests its ads as soon as it
  // starts.
  void StartMenu(lk::SimulatedAdSettings ads) {
    network.SetSettings(ads);
    Load("menu");
    Frames(1);
    ASSERT_NE(ADManager::_instance, nullptr);
  }
  // Dereferences the instance unchecked, so StartMenu has to come first.
  ADManager& Ads() const { return *ADManager::_instance; }
  void PressWatchVideo() { Get<lk::UiButton>("/Canvas/WatchVideo")->Click(); }
  // Counts lines equal to the whole text, over everything captured so far; a repeated event
  // therefore shows as a higher total, as when a second failed request turns 1 into 2.
  int Logged(const std::string& line) const {
    return static_cast<int>(std::count(log.Captured().begin(), log.Captured().end(), line));
  }
  // Plays the loaded video to its reward and closes it.
  void WatchToTheEnd() {
    ASSERT_TRUE(Ads().isRewardedVideo());
    PressWatchVideo();
    ASSERT_TRUE(network.OverlayOpen());
    Seconds(1.2);
    network.CloseOverlay();
    // A reward is paid on a frame after it is raised, so these frames let it arrive before the
    // caller reads the coins.
    Frames(2);
  }

  lk::SimulatedAdNetwork network;
};

TEST_F(ADManagerTest, StartLoadsBothAdsWithTheBuildsIdentifiersAndLogsEachEvent) {
  StartMenu(Network(1.0f, 0.0f));
  EXPECT_EQ(Ads().interstitialID, ADManager::BuildInterstitialID());
  EXPECT_EQ(Ads().rewardedVideoID, ADManager::BuildRewardedVideoID());
  EXPECT_EQ(Ads().bannerID, "");
  EXPECT_FALSE(Ads().bannerView);
  Frames(2);
  EXPECT_EQ(Logged("HandleAdLoaded event received"), 1);
  EXPECT_EQ(Logged("HandleRewardBasedVideoLoaded event received"), 1);
  Ads().ShowInterstitial();
  Frames(1);
  EXPECT_EQ(Logged("HandleAdOpened event received"), 1);
  network.ClickOverlay();
  // The interstitial has to be closed before WatchToTheEnd, which takes an open overlay as proof
  // that the video is showing.
  network.CloseOverlay();
  Frames(2);
  EXPECT_EQ(Logged("HandleAdLeavingApplication event received"), 1);
  EXPECT_EQ(Logged("HandleAdClosed event received"), 1);
  WatchToTheEnd();
  for (const char* line :
       {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoClosed event received"})
    EXPECT_EQ(Logged(line), 1) << line;
}

TEST_F(ADManagerTest, WatchVideoWithNothingLoadedShowsNothingAndAsksAgain) {
  StartMenu(Network(0.0f, 0.0f));
  Frames(2);
  EXPECT_EQ(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill here"), 1);
  // Adding both counters gives the requests answered whatever the outcome, a baseline for spotting
  // the one made by the press.
  const int answeredBefore = network.FilledCount() + network.UnfilledCount();
  PressWatchVideo();
  EXPECT_FALSE(network.OverlayOpen());
  Frames(2);
  EXPECT_EQ(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill here"), 2)
      << "the press made a new request";
  EXPECT_GT(network.FilledCount() + network.UnfilledCount(), answeredBefore);
  EXPECT_EQ(settings.Read("coinsum"), 0);
}

struct RewardCase {
  const char* type;
  double amount;
};

TEST_F(ADManagerTest, ACompletedVideoPaysExactly100SavedAtOnceWhateverTheRewardSays) {
  const RewardCase cases[] = {{"coins", 10}, {"gems", 0}, {"", -5}, {"coins", 1e9}};
  lk::SimulatedAdSettings ads = Network(1.0f, 0.0f);
  StartMenu(ads);
  settings.Write("coinsum", 250);
  settings.Save();
  Frames(2);
  // Starting from 250 shows that the payment is added to the balance and does not replace it: 350,
  // 450, 550, then 650.
  int expected = 250;
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.type);
    ads.rewardType = c.type;
    ads.rewardAmount = c.amount;
    // StartMenu took its settings by value, so each change to the local copy has to be handed to
    // the network again.
    network.SetSettings(ads);
    Frames(2);
    WatchToTheEnd();
    expected += ADManager::kRewardCoins;
    EXPECT_EQ(settings.Read("coinsum"), expected);
    EXPECT_EQ(OnDisk("coinsum"), expected) << "the coins are on disk before anything else saves";
    Frames(2);
  }
}

TEST_F(ADManagerTest, AVideoClosedBeforeItsRewardPaysNothing) {
  StartMenu(Network(1.0f, 0.0f));
  Frames(2);
  PressWatchVideo();
  Frames(10);
  network.CloseOverlay();
  Frames(3);
  EXPECT_EQ(settings.Read("coinsum"), 0);
}

TEST_F(ADManagerTest, ARewardRaisedOffTheMainThreadIsPaidOnTheMainThreadAtTheNextFrame) {
  StartMenu(Network(1.0f, 0.0f));
  Frames(2);
  lk::RewardedVideoAd& video = network.RewardedVideo();
  std::thread sdkThread([&video] { video.OnAdRewarded.Raise(lk::AdReward{"coins", 3}); });
  // Joining first means the reward has already been raised when the balance is read, so the 0
  // below proves the payment was deferred and not merely late.
  sdkThread.join();
  EXPECT_EQ(settings.Read("coinsum"), 0) << "nothing is written from the SDK's thread";
  Frames(1);
  EXPECT_EQ(settings.Read("coinsum"), ADManager::kRewardCoins);
}

TEST_F(ADManagerTest, ALaterScenesManagerLeavesTheFirstInCharge) {
  StartMenu(Network(1.0f, 0.0f));
  ADManager* first = &Ads();
  // Taken before the second scene loads, so that a subscription added by its manager would change
  // the count.
  const int handlers = network.RewardedVideo().OnAdRewarded.HandlerCount();
  ASSERT_TRUE(systems->Scenes().LoadScene("later"));
  Frames(3);
  EXPECT_EQ(ADManager::_instance, first);
  EXPECT_EQ(ADManager::Instance(engine), first);
  EXPECT_TRUE(first->GetObject().ActiveInHierarchy()) << "the first one survived the load";
  int managers = 0;
  engine.ForEachObject([&](lk::Object& o) {
    // Objects already marked as removed can still be visited, so they are left out of the count.
    if (!o.IsRemoved() && o.GetComponent<ADManager>()) ++managers;
  });
  EXPECT_EQ(managers, 1) << "the copy destroyed itself";
  EXPECT_EQ(network.RewardedVideo().OnAdRewarded.HandlerCount(), handlers) << "the copy subscribed nothing";
}

TEST_F(ADManagerTest, ANetworkThatNeverFillsCostsABoundedNumberOfSpacedRetries) {
  StartMenu(Network(0.0f, 0.0f));
  Frames(10000);
  // 10,000 frames are about 167 s: retries after 0.5, 1, 2, 4, 8, 16 and then every 30 s.
  EXPECT_GE(Ads().interstitialRequests, 5) << "the retry is kept";
  // Those delays put retries at 0.5, 1.5, 3.5, 7.5, 15.5 and 31.5 s, then at 61.5, 91.5, 121.5 and
  // 151.5 s; with the first request that makes about 11, inside both bounds.
  EXPECT_LE(Ads().interstitialRequests, 15);
  EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: No fill here"),
            Ads().interstitialRequests);
  // Once the network fills again, the retry that is due loads an ad.
  network.SetSettings(Network(1.0f, 0.0f));
  // Just longer than the 30 s maximum spacing, so at least one retry falls within the wait.
  Seconds(31.0);
  EXPECT_TRUE(Ads().interstitial->IsLoaded());
}

}  // namespace
}  // namespace lanekeep::test
