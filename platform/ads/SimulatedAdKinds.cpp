// The three kinds of ad the simulated network hands out: interstitials, the one rewarded video and
// banners. Each asks the network's core for answers and the overlay, and raises its events through the
// core's queue, so that they reach the game at the end of a frame.
#include <cmath>
#include <string_view>

#include "platform/Format.h"
#include "platform/ads/SimulatedAdCore.h"

namespace lk::simulated_ads {

// --- SimInterstitial ---

template <class F>
void SimInterstitial::Raise(Core& core, const std::string& what, F raise) {
  // The posted function holds the ad strongly, so an ad the game has let go still raises what is
  // queued. The core is held weakly, because it owns the queue and would otherwise keep itself
  // alive.
  std::shared_ptr<SimInterstitial> self = shared_from_this();
  std::weak_ptr<Core> weakCore = core_;
  core.queue.Post([self, weakCore, what, raise] {
    if (self->Destroyed()) return;
    if (auto c = weakCore.lock()) c->Trace("interstitial " + self->unit_ + " " + what);
    raise(*self);
  });
}

void SimInterstitial::LoadAd(const AdRequest& /*request*/) {
  auto core = core_.lock();
  if (!core || Refused(*core, "LoadAd")) return;
  // A load in flight answers for this request too.
  if (state_ == State::Loading) return;
  state_ = State::Loading;
  // A request on its way does not keep the ad alive: if the game drops the ad first, the answer
  // finds nothing and is ignored.
  std::weak_ptr<SimInterstitial> weak = weak_from_this();
  core->Request([weak](bool filled) {
    if (auto self = weak.lock()) self->Answer(filled);
  });
}

void SimInterstitial::Show() {
  auto core = core_.lock();
  if (!core || Refused(*core, "Show")) return;
  if (state_ != State::Loaded) {
    core->engine.GetLog().Warning("ads: interstitial " + unit_ + ": Show refused: no ad is loaded");
    return;
  }
  // The state changes only once the overlay is up, so a refusal leaves the ad loaded for a later
  // Show.
  if (!core->OpenOverlay(Core::Showing::Interstitial, "interstitial " + unit_,
                         "Interstitial ad unit " + unit_))
    return;
  state_ = State::Showing;
  // Keeps the ad alive while it is on screen, and tells the core whom a close or a click belongs
  // to.
  core->shownInterstitial = shared_from_this();
  Raise(*core, "opening", [](SimInterstitial& ad) { ad.OnAdOpening.Raise(); });
}

// Takes its own overlay down through RemoveOverlay rather than Close, so no closed event is
// raised. A load still on its way needs no cancelling, since Answer ignores an ad that is not
// Loading.
void SimInterstitial::Destroy() {
  if (state_ == State::Destroyed) return;
  const bool wasShowing = state_ == State::Showing;
  state_ = State::Destroyed;
  auto core = core_.lock();
  if (core && wasShowing) core->RemoveOverlay();
}

void SimInterstitial::Answer(bool filled) {
  auto core = core_.lock();
  if (!core || state_ != State::Loading) return;
  if (filled) {
    state_ = State::Loaded;
    Raise(*core, "loaded", [](SimInterstitial& ad) { ad.OnAdLoaded.Raise(); });
  } else {
    state_ = State::Idle;
    const std::string message = core->settings.failureMessage;
    Raise(*core, "failed to load: " + message,
          [message](SimInterstitial& ad) { ad.OnAdFailedToLoad.Raise(message); });
  }
}

void SimInterstitial::Closed(Core& core) {
  if (state_ != State::Showing) return;
  state_ = State::Idle;
  Raise(core, "closed", [](SimInterstitial& ad) { ad.OnAdClosed.Raise(); });
}

void SimInterstitial::Left(Core& core) {
  Raise(core, "leaving the application", [](SimInterstitial& ad) { ad.OnAdLeavingApplication.Raise(); });
}

// Destroyed refuses both calls, Showing only LoadAd. The string_view compares the text of the
// call's name, where == on the bare pointers would compare addresses.
bool SimInterstitial::Refused(Core& core, const char* call) const {
  const char* why = state_ == State::Destroyed                                       ? "it was destroyed"
                    : state_ == State::Showing && std::string_view(call) == "LoadAd" ? "it is on screen"
                                                                                     : nullptr;
  if (why) core.engine.GetLog().Warning("ads: interstitial " + unit_ + ": " + call + " refused: " + why);
  return why != nullptr;
}

// --- SimRewardedVideo ---

template <class F>
void SimRewardedVideo::Raise(const std::string& what, F raise) {
  // Captures this without ownership: the core owns both this object and the queue, and the
  // network's destructor clears the queue before letting the core go.
  core_.queue.Post([this, what, raise] {
    core_.Trace("rewarded video " + what);
    raise(*this);
  });
}

void SimRewardedVideo::LoadAd(const AdRequest& /*request*/, const std::string& unitId) {
  // A load in flight answers for this request too; a loaded video stays until it is shown.
  if (loading_ || loaded_) return;
  loading_ = true;
  unit_ = unitId;
  core_.Request([this](bool filled) { Answer(filled); });
}

void SimRewardedVideo::Show() {
  if (!loaded_) {
    core_.engine.GetLog().Warning("ads: rewarded video: Show refused: no video is loaded");
    return;
  }
  if (!core_.OpenOverlay(Core::Showing::Rewarded, "rewarded video " + unit_,
                         CountdownText(CountdownSeconds())))
    return;
  // Cleared as soon as the video plays, so the next one can be requested while this one is on
  // screen. Clearing paid_ arms CountDownReward for this showing.
  loaded_ = false;
  paid_ = false;
  Raise("opening", [](SimRewardedVideo& ad) { ad.OnAdOpening.Raise(); });
  Raise("started", [](SimRewardedVideo& ad) { ad.OnAdStarted.Raise(); });
}

void SimRewardedVideo::Answer(bool filled) {
  loading_ = false;
  loaded_ = filled;
  if (filled) {
    Raise("loaded", [](SimRewardedVideo& ad) { ad.OnAdLoaded.Raise(); });
  } else {
    const std::string message = core_.settings.failureMessage;
    Raise("failed to load: " + message,
          [message](SimRewardedVideo& ad) { ad.OnAdFailedToLoad.Raise(message); });
  }
}

// Called by CountDownReward as the countdown ends, without waiting for the player to close the ad.
// paid_ stops a second payment in later frames, and the event carries its own copy of the reward,
// so later settings do not alter it.
void SimRewardedVideo::Pay() {
  paid_ = true;
  const AdReward reward{core_.settings.rewardType, core_.settings.rewardAmount};
  Raise("rewarded " + FormatFloat(reward.amount) + " " + reward.type,
        [reward](SimRewardedVideo& ad) { ad.OnAdRewarded.Raise(reward); });
}

// Raised whether or not the video has paid: closing early gives this event and no reward.
void SimRewardedVideo::Closed() {
  Raise("closed", [](SimRewardedVideo& ad) { ad.OnAdClosed.Raise(); });
}

void SimRewardedVideo::Left() {
  Raise("leaving the application", [](SimRewardedVideo& ad) { ad.OnAdLeavingApplication.Raise(); });
}

// Rounds up to whole seconds: 4.2 left gives 5. The slack keeps float noise from showing a second
// too many: 3.0000005 left gives 3 rather than 4.
std::string SimRewardedVideo::CountdownText(double secondsLeft) {
  if (secondsLeft <= 0.0) return "Reward earned: close the ad to collect it";
  return "Reward in " + FormatFloat(std::ceil(secondsLeft - kTimeSlack)) + " s";
}

// --- SimBanner ---

void SimBanner::Show() {
  auto core = core_.lock();
  if (!core || strip_) return;
  if (destroyed_) {
    core->engine.GetLog().Warning("ads: banner " + unit_ + ": Show refused: it was destroyed");
    return;
  }
  std::shared_ptr<Object> strip =
      core->engine.CreateObject(position_ == AdPosition::Top ? "TestBannerTop" : "TestBannerBottom");
  strip_ = MakeRef(&core->engine.AddToScene(core->engine.KeptScene(), strip));
}

// Does not need the core, and does nothing on a hidden banner. The destructor calls it too, so
// letting go of the last pointer takes the strip down.
void SimBanner::Hide() {
  if (Object* strip = strip_.Get()) strip->Remove();
  strip_.Reset();
}

void SimBanner::Destroy() {
  Hide();
  destroyed_ = true;
}

}  // namespace lk::simulated_ads
