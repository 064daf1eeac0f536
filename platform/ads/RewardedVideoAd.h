// The network's one rewarded-video service: a video the player chooses to watch, paying a reward when
// watched to the end.
#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace lk {

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;

  // Starts loading a video for the ad unit; OnAdLoaded or OnAdFailedToLoad tells how it went.
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Plays the loaded video full-screen: OnAdOpening and OnAdStarted now, OnAdRewarded once watched to
  // the end, OnAdClosed when the player closes it. Refused with a log line when nothing is loaded or
  // another ad is on screen.
  virtual void Show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<const AdReward&> OnAdRewarded;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

}  // namespace lk
