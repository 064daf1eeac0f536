// Our own advertising network for every build: it answers requests after a delay with a configurable
// fill rate, shows a full-screen "test advertisement" overlay in the kept scene, counts a rewarded video
// down before it pays, and delivers every event on the main thread at the end of a frame.
#pragma once

#include <memory>
#include <string>

#include "platform/PhaseHook.h"
#include "platform/ads/AdsSdk.h"

namespace lk {

class Engine;
class Object;

struct SimulatedAdSettings {
  // The share of requests that get an ad, 0 (none) .. 1 (every one).
  float fillRate = 1.0f;
  // From a request to its answer, in unscaled seconds.
  float loadDelay = 1.0f;
  // The message of a request that gets no ad.
  std::string failureMessage = "No fill";
  // What a rewarded video says it pays.
  std::string rewardType = "coins";
  double rewardAmount = 10.0;
  // How long a rewarded video plays before it pays, in unscaled seconds.
  float rewardCountdown = 5.0f;
};

class SimulatedAdNetwork : public AdsSdk {
 public:
  // Registers itself as the engine's AdsSdk service and hooks the end of the frame. Must not outlive the
  // engine. Settings out of range are brought into range with a log line.
  explicit SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings = {});
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardedVideoAd& RewardedVideo() override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdPosition position) override;

  const SimulatedAdSettings& Settings() const;
  // Requests made from now on use the new settings.
  void SetSettings(SimulatedAdSettings settings);

  // The full-screen test advertisement, from Show until it is closed; the game's time scale is left as
  // it is meanwhile.
  bool OverlayOpen() const;
  Object* Overlay() const;
  // Closes the ad on screen, as its close button does; false when none is open.
  bool CloseOverlay();
  // Follows the ad on screen out of the game, as a tap on the ad does (a leaving-the-application event;
  // nothing is opened); false when none is open.
  bool ClickOverlay();
  // Unscaled seconds before the rewarded video on screen pays; 0 once it has paid or when none plays.
  float RewardCountdownLeft() const;
  // Requests answered so far, with and without an ad.
  int FilledCount() const;
  int UnfilledCount() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  // Declared last, so that the hook ends before the state it works on goes.
  PhaseHook endOfFrameHook_;
};

}  // namespace lk
