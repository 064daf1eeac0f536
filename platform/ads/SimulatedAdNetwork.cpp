#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/ads/AdEventQueue.h"
#include "platform/ads/TestAdOverlay.h"

namespace lk {

namespace {

// Unscaled time adds up frame by frame in floats; a wait counts as over this close to its end (s).
constexpr double kTimeSlack = 1e-6;

class SimInterstitial;
class SimRewardedVideo;

}  // namespace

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
  std::unique_ptr<SimRewardedVideo> rewarded;
  Showing showing = Showing::None;
  std::shared_ptr<SimInterstitial> shownInterstitial;
  Ref<Object> overlay;
  double openedAt = 0.0;
  int filledCount = 0;
  int unfilledCount = 0;
};

namespace {

using Core = SimulatedAdNetwork::Core;

class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(std::weak_ptr<Core> core, std::string unitId)
      : core_(std::move(core)), unit_(std::move(unitId)) {}

  const std::string& UnitId() const override { return unit_; }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  bool Destroyed() const { return state_ == State::Destroyed; }

  void LoadAd(const AdRequest& /*request*/) override {
    auto core = core_.lock();
    if (!core || Refused(*core, "LoadAd")) return;
    // A load in flight answers for this request too.
    if (state_ == State::Loading) return;
    state_ = State::Loading;
    std::weak_ptr<SimInterstitial> weak = weak_from_this();
    core->Request([weak](bool filled) {
      if (auto self = weak.lock()) self->Answer(filled);
    });
  }

  void Show() override {
    auto core = core_.lock();
    if (!core || Refused(*core, "Show")) return;
    if (state_ != State::Loaded) {
      core->engine.GetLog().Warning("ads: interstitial " + unit_ + ": Show refused: no ad is loaded");
      return;
    }
    if (!core->OpenOverlay(Core::Showing::Interstitial, "interstitial " + unit_,
                           "Interstitial ad unit " + unit_))
      return;
    state_ = State::Showing;
    core->shownInterstitial = shared_from_this();
    Raise(*core, "opening", [](SimInterstitial& ad) { ad.OnAdOpening.Raise(); });
  }

  void Destroy() override {
    if (state_ == State::Destroyed) return;
    const bool wasShowing = state_ == State::Showing;
    state_ = State::Destroyed;
    auto core = core_.lock();
    if (core && wasShowing) core->RemoveOverlay();
  }

  // The request was answered.
  void Answer(bool filled) {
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

  // The overlay went away: the ad is used up and may load again.
  void Closed(Core& core) {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    Raise(core, "closed", [](SimInterstitial& ad) { ad.OnAdClosed.Raise(); });
  }

  void Left(Core& core) {
    Raise(core, "leaving the application", [](SimInterstitial& ad) { ad.OnAdLeavingApplication.Raise(); });
  }

 private:
  enum class State { Idle, Loading, Loaded, Showing, Destroyed };

  bool Refused(Core& core, const char* call) const {
    const char* why = state_ == State::Destroyed                                       ? "it was destroyed"
                      : state_ == State::Showing && std::string_view(call) == "LoadAd" ? "it is on screen"
                                                                                       : nullptr;
    if (why) core.engine.GetLog().Warning("ads: interstitial " + unit_ + ": " + call + " refused: " + why);
    return why != nullptr;
  }

  // Queues an event; a destroyed ad raises nothing, even what was queued before.
  template <class F>
  void Raise(Core& core, const std::string& what, F raise) {
    std::shared_ptr<SimInterstitial> self = shared_from_this();
    std::weak_ptr<Core> weakCore = core_;
    core.queue.Post([self, weakCore, what, raise] {
      if (self->Destroyed()) return;
      if (auto c = weakCore.lock()) c->Trace("interstitial " + self->unit_ + " " + what);
      raise(*self);
    });
  }

  std::weak_ptr<Core> core_;
  std::string unit_;
  State state_ = State::Idle;
};

class SimRewardedVideo : public RewardedVideoAd {
 public:
  explicit SimRewardedVideo(Core& core) : core_(core) {}

  bool IsLoaded() const override { return loaded_; }

  void LoadAd(const AdRequest& /*request*/, const std::string& unitId) override {
    // A load in flight answers for this request too; a loaded video stays until it is shown.
    if (loading_ || loaded_) return;
    loading_ = true;
    unit_ = unitId;
    core_.Request([this](bool filled) { Answer(filled); });
  }

  void Show() override {
    if (!loaded_) {
      core_.engine.GetLog().Warning("ads: rewarded video: Show refused: no video is loaded");
      return;
    }
    if (!core_.OpenOverlay(Core::Showing::Rewarded, "rewarded video " + unit_,
                           CountdownText(CountdownSeconds())))
      return;
    loaded_ = false;
    paid_ = false;
    Raise("opening", [](SimRewardedVideo& ad) { ad.OnAdOpening.Raise(); });
    Raise("started", [](SimRewardedVideo& ad) { ad.OnAdStarted.Raise(); });
  }

  void Answer(bool filled) {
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

  bool Paid() const { return paid_; }
  float CountdownSeconds() const { return core_.settings.rewardCountdown; }

  // Pays once the video has played its countdown.
  void Pay() {
    paid_ = true;
    const AdReward reward{core_.settings.rewardType, core_.settings.rewardAmount};
    Raise("rewarded " + FormatFloat(reward.amount) + " " + reward.type,
          [reward](SimRewardedVideo& ad) { ad.OnAdRewarded.Raise(reward); });
  }

  void Closed() {
    Raise("closed", [](SimRewardedVideo& ad) { ad.OnAdClosed.Raise(); });
  }

  void Left() {
    Raise("leaving the application", [](SimRewardedVideo& ad) { ad.OnAdLeavingApplication.Raise(); });
  }

  static std::string CountdownText(double secondsLeft) {
    if (secondsLeft <= 0.0) return "Reward earned: close the ad to collect it";
    return "Reward in " + FormatFloat(std::ceil(secondsLeft - kTimeSlack)) + " s";
  }

 private:
  template <class F>
  void Raise(const std::string& what, F raise) {
    core_.queue.Post([this, what, raise] {
      core_.Trace("rewarded video " + what);
      raise(*this);
    });
  }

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

  void Show() override {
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

  void Hide() override {
    if (Object* strip = strip_.Get()) strip->Remove();
    strip_.Reset();
  }

  void Destroy() override {
    Hide();
    destroyed_ = true;
  }

 private:
  std::weak_ptr<Core> core_;
  std::string unit_;
  AdPosition position_;
  Ref<Object> strip_;
  bool destroyed_ = false;
};

}  // namespace

// --- Core ---

SimulatedAdNetwork::Core::Core(Engine& e, SimulatedAdSettings s) : engine(e), settings(std::move(s)) {
  rewarded = std::make_unique<SimRewardedVideo>(*this);
}

void SimulatedAdNetwork::Core::Trace(const std::string& what) const {
  if (engine.Tracing()) engine.Trace("ad " + what);
}

bool SimulatedAdNetwork::Core::DrawFill() {
  // Certain answers take no draw, so that they leave the game's random sequence alone.
  if (settings.fillRate >= 1.0f) return true;
  if (settings.fillRate <= 0.0f) return false;
  constexpr int kSteps = 1000000;
  return engine.Rng().Range(0, kSteps) < static_cast<int>(std::lround(settings.fillRate * kSteps));
}

void SimulatedAdNetwork::Core::Request(std::function<void(bool filled)> answer) {
  loads.push_back(Load{Now(), DrawFill(), std::move(answer)});
}

void SimulatedAdNetwork::Core::AnswerDueRequests() {
  const double now = Now();
  std::vector<Load> due;
  std::erase_if(loads, [&](Load& load) {
    if (now - load.requestedAt < settings.loadDelay - kTimeSlack) return false;
    due.push_back(std::move(load));
    return true;
  });
  for (Load& load : due) {
    ++(load.filled ? filledCount : unfilledCount);
    load.answer(load.filled);
  }
}

bool SimulatedAdNetwork::Core::OpenOverlay(Showing kind, const std::string& what, const std::string& detail) {
  if (showing != Showing::None) {
    engine.GetLog().Warning("ads: " + what + ": Show refused: another ad is on screen");
    return false;
  }
  showing = kind;
  openedAt = Now();
  std::weak_ptr<Core> weak = weak_from_this();
  Object& made = TestAdOverlay::Open(
      engine, "Test advertisement", detail,
      [weak] {
        if (auto core = weak.lock()) core->Close();
      },
      [weak] {
        if (auto core = weak.lock()) core->Click();
      });
  overlay = MakeRef(&made);
  return true;
}

void SimulatedAdNetwork::Core::RemoveOverlay() {
  if (Object* shown = overlay.Get()) {
    if (auto* screen = shown->GetComponent<TestAdOverlay>()) screen->open = false;
    shown->Remove();
  }
  overlay.Reset();
  showing = Showing::None;
  shownInterstitial.reset();
}

void SimulatedAdNetwork::Core::Close() {
  const Showing closing = showing;
  std::shared_ptr<SimInterstitial> interstitial = shownInterstitial;
  RemoveOverlay();
  if (closing == Showing::Interstitial && interstitial) interstitial->Closed(*this);
  if (closing == Showing::Rewarded) rewarded->Closed();
}

void SimulatedAdNetwork::Core::Click() {
  if (showing == Showing::Interstitial && shownInterstitial) shownInterstitial->Left(*this);
  if (showing == Showing::Rewarded) rewarded->Left();
}

void SimulatedAdNetwork::Core::CountDownReward() {
  if (showing != Showing::Rewarded || rewarded->Paid()) return;
  const double left = rewarded->CountdownSeconds() - (Now() - openedAt);
  if (left <= kTimeSlack) rewarded->Pay();
  if (auto* screen = overlay ? overlay->GetComponent<TestAdOverlay>() : nullptr)
    screen->SetDetail(SimRewardedVideo::CountdownText(rewarded->Paid() ? 0.0 : left));
}

void SimulatedAdNetwork::Core::EndOfFrame() {
  // An overlay that a script removed counts as closed by the player.
  if (showing != Showing::None && (!overlay || overlay->IsRemoved())) Close();
  AnswerDueRequests();
  CountDownReward();
  queue.Deliver();
}

// --- SimulatedAdNetwork ---

namespace {

// A setting that is not a number or out of its range falls back into it, with a log line.
void Bring(float& value, float low, float high, float fallback, const char* name, Log& log) {
  float fixed = std::isnan(value) ? fallback : std::clamp(value, low, high);
  if (fixed != value || std::isnan(value)) {
    log.Warning(std::string("ads: simulated network setting ") + name + " " + FormatFloat32(value) +
                " is out of range; using " + FormatFloat32(fixed));
    value = fixed;
  }
}

SimulatedAdSettings Checked(SimulatedAdSettings settings, Log& log) {
  constexpr float kLongest = 3600.0f;  // s
  Bring(settings.fillRate, 0.0f, 1.0f, 1.0f, "fillRate", log);
  Bring(settings.loadDelay, 0.0f, kLongest, 1.0f, "loadDelay", log);
  Bring(settings.rewardCountdown, 0.0f, kLongest, 5.0f, "rewardCountdown", log);
  return settings;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings)
    : core_(std::make_shared<Core>(engine, Checked(std::move(settings), engine.GetLog()))) {
  engine.Types().Register<TestAdOverlay>("TestAdOverlay");
  engine.SetService<AdsSdk>(this);
  // At the end of the frame: after the scripts that asked for ads and before drawing.
  endOfFrameHook_ = engine.AddPhaseHook(Phase::EndOfFrame, [core = core_.get()] { core->EndOfFrame(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  Engine& engine = core_->engine;
  core_->queue.Clear();
  core_->RemoveOverlay();
  if (engine.GetService<AdsSdk>() == this) engine.SetService<AdsSdk>(nullptr);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<SimInterstitial>(core_, unitId);
}

RewardedVideoAd& SimulatedAdNetwork::RewardedVideo() {
  return *core_->rewarded;
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdPosition position) {
  return std::make_shared<SimBanner>(core_, unitId, position);
}

const SimulatedAdSettings& SimulatedAdNetwork::Settings() const {
  return core_->settings;
}

void SimulatedAdNetwork::SetSettings(SimulatedAdSettings settings) {
  core_->settings = Checked(std::move(settings), core_->engine.GetLog());
}

bool SimulatedAdNetwork::OverlayOpen() const {
  return core_->showing != Core::Showing::None;
}

Object* SimulatedAdNetwork::Overlay() const {
  return core_->overlay.Get();
}

bool SimulatedAdNetwork::CloseOverlay() {
  if (!OverlayOpen()) return false;
  core_->Close();
  return true;
}

bool SimulatedAdNetwork::ClickOverlay() {
  if (!OverlayOpen()) return false;
  core_->Click();
  return true;
}

float SimulatedAdNetwork::RewardCountdownLeft() const {
  if (core_->showing != Core::Showing::Rewarded || core_->rewarded->Paid()) return 0.0f;
  const double left = core_->rewarded->CountdownSeconds() - (core_->Now() - core_->openedAt);
  return static_cast<float>(std::max(left, 0.0));
}

int SimulatedAdNetwork::FilledCount() const {
  return core_->filledCount;
}

int SimulatedAdNetwork::UnfilledCount() const {
  return core_->unfilledCount;
}

}  // namespace lk
