// The advertising SDK as the game sees it: interstitials, the shared rewarded-video service and banners.
// Every event reaches the game on the main thread, during a frame.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"

namespace lk {

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // A new interstitial for the ad unit; nothing loads until LoadAd.
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  // The one rewarded-video service, the same every call.
  virtual RewardedVideoAd& RewardedVideo() = 0;
  // A new banner for the ad unit, hidden until shown.
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdPosition position) = 0;
};

}  // namespace lk
