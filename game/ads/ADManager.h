// The game's only contact with the advertising SDK: it loads an interstitial and a rewarded video when the
// game starts, shows the interstitial when a level's result screen starts counting and the rewarded video
// when the player asks for one in the menu, pays 100 coins for every completed video, logs one line per ad
// event, and stays alive across scene changes as a single instance.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/ads/AdRequest.h"

namespace lk {
class AdsSdk;
class BannerAd;
class InterstitialAd;
class RewardedVideoAd;
}  // namespace lk

namespace lanekeep {

class ADManager : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ADManager>& type);

  // Coins paid for one completed rewarded video, whatever the network says the reward is.
  static constexpr int kRewardCoins = 100;
  // A failed interstitial load is tried again after this many unscaled seconds, doubled after every
  // further failure up to kMaxRetryDelay, and back to the first delay once an ad loads.
  static constexpr float kFirstRetryDelay = 0.5f;
  static constexpr float kMaxRetryDelay = 30.0f;

  // The one instance of the run. With none registered yet, the loaded scenes are searched for an
  // ADManager, which is registered and kept across scene loads; null when there is none.
  static ADManager* Instance(lk::Engine& engine);
  static ADManager* _instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The level's result screen starts counting: the interstitial shows if one is loaded; a fresh one is
  // requested in every case.
  void ShowInterstitial();
  // The menu's watch-video button: the video shows if one is loaded; a new one is requested in every case.
  void RewardedVideo();
  bool isRewardedVideo() const;

  void InitilizeAds();
  void RequestRewardBasedVideo();
  void RequestInterstitial();
  lk::AdRequest CreateAdRequest() const { return {}; }
  void ShowBanner();
  void HideBanner();
  void DestroyInterstitial();
  void RemoveADs();

  // --- The SDK's events ---
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const lk::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  // The unit identifiers of this build (the build's settings LANEKEEP_AD_INTERSTITIAL_ID and
  // LANEKEEP_AD_REWARDED_VIDEO_ID).
  static const char* BuildInterstitialID();
  static const char* BuildRewardedVideoID();

  // The SDK's shared rewarded-video service, taken at start.
  lk::RewardedVideoAd* rewardBasedVideo = nullptr;
  // The current interstitial; replaced after each show attempt and each failed load.
  std::shared_ptr<lk::InterstitialAd> interstitial;
  // Never created: the game shows no banner.
  std::shared_ptr<lk::BannerAd> bannerView;
  std::string bannerID;
  std::string interstitialID;
  std::string rewardedVideoID;
  // Use the build's identifiers on every platform, not only on phones.
  bool TestADS = false;

  // Runs `work` now when called on the main thread; from any other thread it waits for the manager's next
  // frame. Safe to call from any thread.
  void OnMainThread(std::function<void()> work);

  // The interstitial loads asked for so far (each retry counts).
  int interstitialRequests = 0;

 private:
  // The handlers hold this, not the manager, so an event that arrives after the manager is gone is dropped.
  struct Life {
    explicit Life(ADManager* owner) : manager(owner) {}
    std::atomic<ADManager*> manager;
  };

  lk::AdsSdk* Sdk() const;
  void SubscribeInterstitial(lk::InterstitialAd& ad, bool allEvents);
  void SubscribeRewardedVideo();
  void ScheduleInterstitialRetry();
  void RunQueuedWork();

  bool duplicate_ = false;
  std::shared_ptr<Life> life_;
  std::vector<int> rewardedSubscriptions_;
  std::thread::id mainThread_;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queued_;
  // Unscaled time at which the failed interstitial is asked for again; below 0 when none is due.
  double retryAt_ = -1.0;
  float retryDelay_ = kFirstRetryDelay;
};

}  // namespace lanekeep
