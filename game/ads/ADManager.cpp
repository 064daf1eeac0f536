/*
 * Runs the game's interstitial and rewarded-video ads through the SDK service, with one manager
 * that is kept across scene loads. Start picks the ad ids, requests the first ads and then
 * subscribes to their events. An event passes through Deliver and OnMainThread, which runs its
 * handler at once on the main thread or queues it for a later Update. A failed interstitial load
 * sets a time for another try, and Update watches that time too. Without an SDK service the
 * interstitial and video pointers stay null, which the methods using them check for.
 */
#include "game/ads/ADManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ads/AdsSdk.h"
#include "platform/services/OsInfo.h"

#ifndef LANEKEEP_AD_INTERSTITIAL_ID
#error "LANEKEEP_AD_INTERSTITIAL_ID is a setting of the build (game/CMakeLists.txt)"
#endif
#ifndef LANEKEEP_AD_REWARDED_VIDEO_ID
#error "LANEKEEP_AD_REWARDED_VIDEO_ID is a setting of the build (game/CMakeLists.txt)"
#endif

namespace lanekeep {

// Set by Awake or Instance, whichever runs first, and cleared when that manager is destroyed, so a
// manager in a later scene can take its place.
ADManager* ADManager::_instance = nullptr;

void ADManager::Describe(lk::TypeBuilder<ADManager>& type) {
  // Scene files set fields by these quoted names, so changing a string changes what the files must
  // say, even when the member keeps its name.
  type.Field("bannerID", &ADManager::bannerID)
      .Field("interstitialID", &ADManager::interstitialID)
      .Field("rewardedVideoID", &ADManager::rewardedVideoID)
      .Field("TestADS", &ADManager::TestADS)
      .Field("interstitialRequests", &ADManager::interstitialRequests);
  type.Method("ShowInterstitial", &ADManager::ShowInterstitial)
      .Method("RewardedVideo", &ADManager::RewardedVideo)
      .Method("ShowBanner", &ADManager::ShowBanner)
      .Method("HideBanner", &ADManager::HideBanner)
      .Method("RemoveADs", &ADManager::RemoveADs);
}

const char* ADManager::BuildInterstitialID() {
  return LANEKEEP_AD_INTERSTITIAL_ID;
}

const char* ADManager::BuildRewardedVideoID() {
  return LANEKEEP_AD_REWARDED_VIDEO_ID;
}

// May run before the manager's Awake: it then finds and claims the component itself, and Awake,
// seeing its own pointer, carries on. The result is null when there is no manager or the one found
// is a rejected copy, so callers must check it.
ADManager* ADManager::Instance(lk::Engine& engine) {
  if (_instance) return _instance;
  ADManager* found = engine.FindComponent<ADManager>(true);
  if (!found || found->duplicate_) return nullptr;
  _instance = found;
  engine.KeepAcrossLoads(found->GetObject());
  return _instance;
}

// --- Creation and start ---

void ADManager::Awake() {
  if (_instance && _instance != this) {
    // A later scene's copy: the first manager stays in charge; this one never starts.
    duplicate_ = true;
    GetObject().Remove();
    return;
  }
  _instance = this;
  GetEngine().KeepAcrossLoads(GetObject());
}

void ADManager::Start() {
  if (duplicate_) return;
  // The thread id and the life token must be set before any subscription: OnMainThread compares
  // against the first, and the handlers capture a weak pointer to the second.
  mainThread_ = std::this_thread::get_id();
  life_ = std::make_shared<Life>(this);
  const lk::OsInfo* os = GetEngine().GetService<lk::OsInfo>();
  // On a phone, or with TestADS set, the ids compiled into the build replace those from the scene.
  // This comes before InitilizeAds because the first requests already use them.
  if (TestADS || (os && os->IsPhone())) {
    bannerID.clear();
    interstitialID = BuildInterstitialID();
    rewardedVideoID = BuildRewardedVideoID();
  }
  InitilizeAds();
  if (interstitial) SubscribeInterstitial(*interstitial, true);
  SubscribeRewardedVideo();
}

void ADManager::OnDestroy() {
  if (duplicate_) return;
  // Handlers still subscribed, or still queued, find a null manager from here on and do nothing.
  // The interstitials' subscriptions rely on this alone, as their ids are not kept.
  if (life_) life_->manager = nullptr;
  // The list holds seven ids only once SubscribeRewardedVideo has run with a video. If Start never
  // ran, or there was no SDK, it is empty and must not be indexed.
  if (rewardBasedVideo && rewardedSubscriptions_.size() == 7) {
    // In the order SubscribeRewardedVideo made them.
    const std::vector<int>& ids = rewardedSubscriptions_;
    rewardBasedVideo->OnAdLoaded.Unsubscribe(ids[0]);
    rewardBasedVideo->OnAdFailedToLoad.Unsubscribe(ids[1]);
    rewardBasedVideo->OnAdOpening.Unsubscribe(ids[2]);
    rewardBasedVideo->OnAdStarted.Unsubscribe(ids[3]);
    rewardBasedVideo->OnAdRewarded.Unsubscribe(ids[4]);
    rewardBasedVideo->OnAdClosed.Unsubscribe(ids[5]);
    rewardBasedVideo->OnAdLeavingApplication.Unsubscribe(ids[6]);
  }
  rewardedSubscriptions_.clear();
  if (_instance == this) _instance = nullptr;
}

lk::AdsSdk* ADManager::Sdk() const {
  return GetEngine().GetService<lk::AdsSdk>();
}

void ADManager::InitilizeAds() {
  lk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  interstitial = sdk->CreateInterstitial(interstitialID);
  ++interstitialRequests;
  interstitial->LoadAd(CreateAdRequest());
  // The video object belongs to the SDK and is reused for each later load, so subscribing once in
  // Start is enough. Interstitials differ: each request creates a new one.
  rewardBasedVideo = &sdk->RewardedVideo();
  rewardBasedVideo->LoadAd(CreateAdRequest(), rewardedVideoID);
}

// --- Subscriptions ---

void ADManager::OnMainThread(std::function<void()> work) {
  if (std::this_thread::get_id() == mainThread_) {
    work();
    return;
  }
  const std::lock_guard<std::mutex> lock(queueMutex_);
  queued_.push_back(std::move(work));
}

void ADManager::RunQueuedWork() {
  std::vector<std::function<void()>> work;
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapping the list out keeps the lock short, so other threads can queue work while the
    // handlers run. Anything they add meanwhile waits for the next Update.
    work.swap(queued_);
  }
  for (auto& item : work)
    item();
}

namespace {

// Hands `handle` to the manager behind `life` on the main thread, if the manager is still there then.
template <class Life>
void Deliver(const std::weak_ptr<Life>& life, std::function<void(ADManager&)> handle) {
  const std::shared_ptr<Life> now = life.lock();
  ADManager* manager = now ? now->manager.load() : nullptr;
  if (!manager) return;
  // The token is looked up again when the work runs, since OnDestroy may have cleared it while the
  // work sat in the queue. The captured pointer is weak, so waiting work does not keep the token
  // alive.
  manager->OnMainThread([life, handle = std::move(handle)] {
    const std::shared_ptr<Life> then = life.lock();
    if (ADManager* m = then ? then->manager.load() : nullptr) handle(*m);
  });
}

}  // namespace

// Every handler goes through the manager's life token and onto the main thread: a real network may call
// from its own threads, and the handlers write the log and the stored settings.
void ADManager::SubscribeInterstitial(lk::InterstitialAd& ad, bool allEvents) {
  const std::weak_ptr<Life> life = life_;
  const auto plain = [life](void (ADManager::*handler)()) {
    return [life, handler] { Deliver(life, [handler](ADManager& m) { (m.*handler)(); }); };
  };
  // Failure is subscribed for each interstitial, whatever allEvents says, because the retry starts
  // from that handler.
  ad.OnAdFailedToLoad.Subscribe([life](const std::string& message) {
    Deliver(life, [message](ADManager& m) { m.HandleOnAdFailedToLoad(message); });
  });
  if (!allEvents) return;
  ad.OnAdLoaded.Subscribe(plain(&ADManager::HandleOnAdLoaded));
  ad.OnAdOpening.Subscribe(plain(&ADManager::HandleOnAdOpened));
  ad.OnAdClosed.Subscribe(plain(&ADManager::HandleOnAdClosed));
  ad.OnAdLeavingApplication.Subscribe(plain(&ADManager::HandleOnAdLeavingApplication));
}

void ADManager::SubscribeRewardedVideo() {
  if (!rewardBasedVideo) return;
  const std::weak_ptr<Life> life = life_;
  const auto plain = [life](void (ADManager::*handler)()) {
    return [life, handler] { Deliver(life, [handler](ADManager& m) { (m.*handler)(); }); };
  };
  lk::RewardedVideoAd& video = *rewardBasedVideo;
  // A braced list is evaluated from left to right, so each id's position matches its event.
  // OnDestroy relies on these positions and on the count: adding or moving an event here means
  // changing it there as well.
  rewardedSubscriptions_ = {
      video.OnAdLoaded.Subscribe(plain(&ADManager::HandleRewardBasedVideoLoaded)),
      video.OnAdFailedToLoad.Subscribe([life](const std::string& message) {
        Deliver(life, [message](ADManager& m) { m.HandleRewardBasedVideoFailedToLoad(message); });
      }),
      video.OnAdOpening.Subscribe(plain(&ADManager::HandleRewardBasedVideoOpened)),
      video.OnAdStarted.Subscribe(plain(&ADManager::HandleRewardBasedVideoStarted)),
      video.OnAdRewarded.Subscribe([life](const lk::AdReward& reward) {
        Deliver(life, [reward](ADManager& m) { m.HandleRewardBasedVideoRewarded(reward); });
      }),
      video.OnAdClosed.Subscribe(plain(&ADManager::HandleRewardBasedVideoClosed)),
      video.OnAdLeavingApplication.Subscribe(plain(&ADManager::HandleRewardBasedVideoLeftApplication)),
  };
}

// --- Showing and requesting ---

void ADManager::ShowInterstitial() {
  // When no ad is ready nothing is shown, but a new one is still requested for the next call.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
  RequestInterstitial();
}

void ADManager::RequestInterstitial() {
  lk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // This request is the retry a failure was waiting for.
  retryAt_ = -1.0;
  interstitial = sdk->CreateInterstitial(interstitialID);
  ++interstitialRequests;
  interstitial->LoadAd(CreateAdRequest());
  SubscribeInterstitial(*interstitial, false);
}

void ADManager::RewardedVideo() {
  // isRewardedVideo also covers the null pointer, so Show is reached only with a loaded video.
  if (isRewardedVideo()) rewardBasedVideo->Show();
  RequestRewardBasedVideo();
}

void ADManager::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), rewardedVideoID);
}

bool ADManager::isRewardedVideo() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void ADManager::ShowBanner() {
  const lk::Settings* settings = GetEngine().GetSettings();
  if (bannerView && settings && settings->Read(keys::kRemoveAD) == 0) bannerView->Show();
}

void ADManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void ADManager::DestroyInterstitial() {
  if (interstitial) interstitial->Destroy();
}

void ADManager::RemoveADs() {
  HideBanner();
  DestroyInterstitial();
  // ShowBanner reads this key and shows the banner only while it is 0.
  if (lk::Settings* settings = GetEngine().GetSettings()) settings->Write(keys::kRemoveAD, 1);
}

// --- The retry of a failed interstitial ---

// The next attempt waits, and each failure in a row waits twice as long (up to kMaxRetryDelay): a network
// that never fills then costs a handful of requests a minute instead of one every frame.
void ADManager::ScheduleInterstitialRetry() {
  // The current delay is used first and doubled afterwards. Starting from a delay of 8, this
  // failure waits 8 and the next 16, or kMaxRetryDelay if that is smaller.
  retryAt_ = GetEngine().GetTime().unscaledTime + retryDelay_;
  retryDelay_ = std::min(retryDelay_ * 2.0f, kMaxRetryDelay);
}

void ADManager::Update() {
  if (duplicate_) return;
  // Queued events run before the time check, so a failure reported from another thread has its
  // retry time set when the next line looks at it. A negative retryAt_ means no retry is waiting.
  RunQueuedWork();
  if (retryAt_ >= 0.0 && GetEngine().GetTime().unscaledTime >= retryAt_) RequestInterstitial();
}

// --- Handlers ---

void ADManager::HandleOnAdLoaded() {
  // A load that succeeds ends the run of failures, so the next failure waits the short first delay
  // again.
  retryDelay_ = kFirstRetryDelay;
  GetEngine().GetLog().Info("HandleAdLoaded event received");
}

void ADManager::HandleOnAdFailedToLoad(const std::string& message) {
  ScheduleInterstitialRetry();
  GetEngine().GetLog().Info("HandleFailedToReceiveAd event received with message: " + message);
}

void ADManager::HandleOnAdOpened() {
  GetEngine().GetLog().Info("HandleAdOpened event received");
}

void ADManager::HandleOnAdClosed() {
  GetEngine().GetLog().Info("HandleAdClosed event received");
}

void ADManager::HandleOnAdLeavingApplication() {
  GetEngine().GetLog().Info("HandleAdLeavingApplication event received");
}

void ADManager::HandleRewardBasedVideoLoaded() {
  GetEngine().GetLog().Info("HandleRewardBasedVideoLoaded event received");
}

void ADManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  GetEngine().GetLog().Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void ADManager::HandleRewardBasedVideoOpened() {
  GetEngine().GetLog().Info("HandleRewardBasedVideoOpened event received");
}

void ADManager::HandleRewardBasedVideoStarted() {
  GetEngine().GetLog().Info("HandleRewardBasedVideoStarted event received");
}

// The reward the network describes is ignored: a completed video pays kRewardCoins. The coins are saved at
// once, so closing the game right after the video does not lose them.
void ADManager::HandleRewardBasedVideoRewarded(const lk::AdReward& /*reward*/) {
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  // The sum is made in 64 bits and then capped, because a 32-bit sum could overflow. With
  // 2147483647 coins already stored, the total is cut back to 2147483647 instead of turning
  // negative.
  const std::int64_t total = std::int64_t{settings->Read(keys::kCoinSum)} + kRewardCoins;
  settings->Write(keys::kCoinSum, static_cast<std::int32_t>(std::min<std::int64_t>(
                                      total, std::numeric_limits<std::int32_t>::max())));
  settings->Save();
}

void ADManager::HandleRewardBasedVideoClosed() {
  GetEngine().GetLog().Info("HandleRewardBasedVideoClosed event received");
}

void ADManager::HandleRewardBasedVideoLeftApplication() {
  GetEngine().GetLog().Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace lanekeep
