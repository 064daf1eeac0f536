/*
 * Answers ad requests after a delay, puts one full-screen ad at a time on screen and counts a
 * rewarded video down to its payment. The state lives in the shared Core, which interstitials and
 * banners reach through weak pointers and the rewarded video through a plain reference. Show,
 * close and click act at once but only post their events; EndOfFrame, run by the network's phase
 * hook, answers due requests, pays the reward and then delivers the queue. Waits are measured in
 * unscaled time, so a paused time scale does not stop them.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/ads/SimulatedAdCore.h"
#include "platform/ads/TestAdOverlay.h"

namespace lk {

using simulated_ads::kTimeSlack;
using simulated_ads::SimBanner;
using simulated_ads::SimInterstitial;
using simulated_ads::SimRewardedVideo;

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
  // Compares in millionths: a rate of 0.25 fills when the draw is below 250000.
  constexpr int kSteps = 1000000;
  return engine.Rng().Range(0, kSteps) < static_cast<int>(std::lround(settings.fillRate * kSteps));
}

// The fill is drawn now rather than at the answer, so a later change of fillRate leaves this
// request alone.
void SimulatedAdNetwork::Core::Request(std::function<void(bool filled)> answer) {
  loads.push_back(Load{Now(), DrawFill(), std::move(answer)});
}

// With a delay of 1 s, a request made at 10.0 is already due at 10.9999995, because of the slack.
// A delay of 0 is answered at the first check after the request.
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
  // The overlay's callbacks hold the core weakly, so a click after the network has gone does
  // nothing.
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

// Takes the ad down without raising anything; Close adds the event. Clearing open first makes a
// late click on the overlay's buttons do nothing. With no overlay it only resets the state.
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
  // RemoveOverlay clears both, so they are copied first; the copy also keeps the ad alive until
  // its event is posted.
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
  // With a countdown of 5, opened at 12.0, 2.5 is left at 14.5 and the label reads 3 s. The label
  // is set after Pay, so it changes to the earned text in the frame that pays.
  const double left = rewarded->CountdownSeconds() - (Now() - openedAt);
  if (left <= kTimeSlack) rewarded->Pay();
  if (auto* screen = overlay ? overlay->GetComponent<TestAdOverlay>() : nullptr)
    screen->SetDetail(SimRewardedVideo::CountdownText(rewarded->Paid() ? 0.0 : left));
}

// The order matters: a removed overlay is closed before the countdown, so it cannot pay in that
// frame, and delivery comes last, so answers and rewards go out in the frame that produced them.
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
  // Only NaN takes the fallback, since clamp cannot order it. Other values go to the nearest
  // bound, such as a fillRate of 1.5 to 1 or an infinite loadDelay to 3600.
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

// Clearing the queue drops undelivered events along with the interstitials they hold. The service
// is withdrawn only if it is still this network, so one registered later stays.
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
  // Can go below zero between the clock moving on and the end of the frame that pays: 5.02 s into
  // a countdown of 5, the caller gets 0 instead of -0.02.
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
