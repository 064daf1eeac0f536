// What the simulated network's files share: its core (settings, the requests on their way, the event
// queue, the overlay on screen) and the three kinds of ad it hands out, interstitials, the rewarded video
// and banners. Internal to the network's files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/ads/AdEventQueue.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace lk {

namespace simulated_ads {

// Unscaled time adds up frame by frame in floats; a wait counts as over this close to its end (s).
constexpr double kTimeSlack = 1e-6;

class SimInterstitial;
class SimRewardedVideo;

}  // namespace simulated_ads

struct SimulatedAdNetwork::Core : std::enable_shared_from_this<SimulatedAdNetwork::Core> {
  Core(Engine& engine, SimulatedAdSettings settings);

  // A request on its way: answered once loadDelay has passed since it was made.
  struct Load {
    double requestedAt = 0.0;
    bool filled = false;
    std::function<void(bool filled)> answer;
  };
  enum class Showing { None, Interstitial, Rewarded };

  double Now() const { return engine.GetTime().unscaledTime; }
  void Request(std::function<void(bool filled)> answer);
  bool DrawFill();
  // Puts the overlay up for an ad; false (with a log line) when another ad is on screen.
  bool OpenOverlay(Showing kind, const std::string& what, const std::string& detail);
  void RemoveOverlay();
  void Close();
  void Click();
  void EndOfFrame();
  void AnswerDueRequests();
  void CountDownReward();
  void Trace(const std::string& what) const;

  Engine& engine;
  SimulatedAdSettings settings;
  AdEventQueue queue;
  std::vector<Load> loads;
  std::unique_ptr<simulated_ads::SimRewardedVideo> rewarded;
  Showing showing = Showing::None;
  std::shared_ptr<simulated_ads::SimInterstitial> shownInterstitial;
  Ref<Object> overlay;
  double openedAt = 0.0;
  int filledCount = 0;
  int unfilledCount = 0;
};

namespace simulated_ads {

using Core = SimulatedAdNetwork::Core;

class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(std::weak_ptr<Core> core, std::string unitId)
      : core_(std::move(core)), unit_(std::move(unitId)) {}

  const std::string& UnitId() const override { return unit_; }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  bool Destroyed() const { return state_ == State::Destroyed; }

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Destroy() override;

  // The request was answered.
  void Answer(bool filled);
  // The overlay went away: the ad is used up and may load again.
  void Closed(Core& core);
  // The player followed the ad out of the game.
  void Left(Core& core);

 private:
  enum class State { Idle, Loading, Loaded, Showing, Destroyed };

  bool Refused(Core& core, const char* call) const;
  // Queues an event; a destroyed ad raises nothing, even what was queued before.
  template <class F>
  void Raise(Core& core, const std::string& what, F raise);

  std::weak_ptr<Core> core_;
  std::string unit_;
  State state_ = State::Idle;
};

class SimRewardedVideo : public RewardedVideoAd {
 public:
  explicit SimRewardedVideo(Core& core) : core_(core) {}

  bool IsLoaded() const override { return loaded_; }
  void LoadAd(const AdRequest& request, const std::string& unitId) override;
  void Show() override;

  void Answer(bool filled);
  bool Paid() const { return paid_; }
  float CountdownSeconds() const { return core_.settings.rewardCountdown; }
  // Pays once the video has played its countdown.
  void Pay();
  void Closed();
  void Left();

  // What the overlay says while the video plays, and once it has paid.
  static std::string CountdownText(double secondsLeft);

 private:
  template <class F>
  void Raise(const std::string& what, F raise);

  Core& core_;
  std::string unit_;
  bool loading_ = false;
  bool loaded_ = false;
  bool paid_ = false;
};

// A strip marked "test banner" in the kept scene while shown.
class SimBanner : public BannerAd {
 public:
  SimBanner(std::weak_ptr<Core> core, std::string unitId, AdPosition position)
      : core_(std::move(core)), unit_(std::move(unitId)), position_(position) {}
  ~SimBanner() override { Hide(); }

  const std::string& UnitId() const override { return unit_; }
  bool IsShown() const override { return static_cast<bool>(strip_); }
  void Show() override;
  void Hide() override;
  void Destroy() override;

 private:
  std::weak_ptr<Core> core_;
  std::string unit_;
  AdPosition position_;
  Ref<Object> strip_;
  bool destroyed_ = false;
};

}  // namespace simulated_ads

}  // namespace lk
