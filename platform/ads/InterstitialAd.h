// A full-screen ad shown between screens: created for an ad unit, loaded with a request, shown once
// loaded, destroyed when no longer wanted.
#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace lk {

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  virtual const std::string& UnitId() const = 0;
  // Starts loading an ad; OnAdLoaded or OnAdFailedToLoad tells how it went.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad full-screen: OnAdOpening now, OnAdClosed when the player closes it. Refused with
  // a log line when nothing is loaded, when another ad is on screen or after Destroy.
  virtual void Show() = 0;
  // Frees the ad: it never loads, shows or raises an event again.
  virtual void Destroy() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  // The player followed the ad out of the game.
  AdEvent<> OnAdLeavingApplication;
};

}  // namespace lk
