/*
 * Plays a controller's states on one object. Join, called from OnEnable or by a newly built
 * AnimationSystem, binds the controller and selects its default state; the system then calls Step
 * each frame. Step enters a pending state or advances the clip and fires the events it crossed,
 * then takes at most one transition and applies the pose. The controller data is shared and
 * read-only, while parameter values, state and elapsed time belong to this animator. Event
 * handlers may disable the animator or call Play during a Step, which stateSerial_ and
 * entryPending_ make visible to the code that sent the event.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"

namespace lk {

namespace {

using ParameterType = AnimatorController::ParameterType;

// One bit per parameter type, so that FindParameter can accept several at once, as GetBool does.
constexpr int kTrigger = 1 << static_cast<int>(ParameterType::Trigger);
constexpr int kBool = 1 << static_cast<int>(ParameterType::Bool);
constexpr int kInt = 1 << static_cast<int>(ParameterType::Int);

// A frame that crosses more loops than this (a tiny clip played very fast) fires the events of this many
// loops only, so one frame's work stays bounded.
constexpr int kMaxLoopsPerFrame = 64;

// Gives CurrentStateName something to return by reference when there is no state.
const std::string kNoState;

std::string ArgText(const MethodArg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&arg)) return FormatFloat32(*f);
  if (const std::string* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
  return "";
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  // AnimationSystem reads unscaledTime to choose the delta it passes to Step; speed is multiplied
  // by the state's own speed in Advance.
  t.Field("controller", &Animator::controller)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("speed", &Animator::speed);
  t.Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

Animator::~Animator() {
  // The system keeps raw pointers to its animators. If it was destroyed first, it has already set
  // system_ to null.
  if (system_) system_->Remove(*this);
}

// --- Binding ---

void Animator::OnEnable() {
  if (AnimationSystem* system = GetEngine().GetService<AnimationSystem>()) {
    Join(*system);
  } else {
    Report(false, "no system", "no animation system is running; the animator stays still");
  }
}

void Animator::OnDisable() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
  // It comes back as new: default state, clip at 0, parameters at their defaults.
  if (data_) Restart();
}

// Joins even without a usable controller, since Step tries Bind again while none is named. Bind
// asks the engine for the system, so the system must be registered as a service before this call.
void Animator::Join(AnimationSystem& system) {
  system_ = &system;
  system.Add(*this);
  Bind();
}

bool Animator::Bind() {
  if (bound_) return data_ != nullptr;
  AnimationSystem* system = GetEngine().GetService<AnimationSystem>();
  if (!system) return false;
  // Not bound yet: a script that adds an animator may name its controller just after.
  if (controller.empty()) return false;
  // Set before the controller is fetched, so that a refused one is not asked for again in every
  // frame.
  bound_ = true;
  data_ = system->Controller(controller);
  if (!data_) {
    Report(true, "refused", "controller \"" + controller + "\" cannot be used; the animator stays idle");
    return false;
  }
  Restart();
  return true;
}

void Animator::SetController(const std::string& name) {
  controller = name;
  // Must be cleared before Bind, which would otherwise return at once with the old result.
  bound_ = false;
  data_.reset();
  state_ = -1;
  targets_.clear();
  ++stateSerial_;
  Bind();
}

const AnimatorController* Animator::Controller() const {
  return BoundData();
}

// Needs data_. Fills values_ in the order of the controller's parameters, because the two are read
// with the same index.
void Animator::Restart() {
  values_.clear();
  for (const auto& p : data_->Parameters())
    values_.push_back(p.defaultValue);
  SwitchTo(data_->DefaultState());
}

// Logs once per `key` for this animator, so a call repeated every frame does not flood the log.
// The key's prefix keeps a parameter and a state of the same name apart.
void Animator::Report(bool error, const std::string& key, const std::string& message) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  const std::string line = GetObject().Path() + ": Animator: " + message;
  Log& log = GetEngine().GetLog();
  error ? log.Error(line) : log.Warning(line);
}

// --- Parameters ---

int Animator::FindParameter(const std::string& name, int typeMask, const char* use) const {
  const AnimatorController* data = BoundData();
  if (!data) return -1;
  const int index = data->FindParameter(name);
  if (index < 0) {
    Report(false, "param " + name, data->Label() + " has no parameter \"" + name + "\"");
    return -1;
  }
  if (!(typeMask & (1 << static_cast<int>(data->Parameters()[static_cast<std::size_t>(index)].type)))) {
    Report(false, "type " + name,
           std::string(use) + ": \"" + name + "\" of " + data->Label() + " is a parameter of another type");
    return -1;
  }
  return index;
}

void Animator::SetTrigger(const std::string& name) {
  const int i = FindParameter(name, kTrigger, "SetTrigger");
  // Stays set over later frames until a transition that tests it is taken, ResetTrigger clears it
  // or the animator restarts.
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  const int i = FindParameter(name, kTrigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int i = FindParameter(name, kBool, "SetBool");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  // A trigger reads as a bool too: true while it is set.
  const int i = FindParameter(name, kBool | kTrigger, "GetBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetInteger(const std::string& name, int value) {
  const int i = FindParameter(name, kInt, "SetInteger");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

int Animator::GetInteger(const std::string& name) const {
  const int i = FindParameter(name, kInt, "GetInteger");
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

// --- State ---

const std::string& Animator::CurrentStateName() const {
  const AnimatorController* data = BoundData();
  if (!data || state_ < 0) return kNoState;
  return data->States()[static_cast<std::size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view name) const {
  return BoundData() && state_ >= 0 && CurrentStateName() == name;
}

// Not wrapped for looping clips: 5 s into a 2 s clip gives 2.5. A state without a clip counts as
// finished, so exit times up to 1 are reached at once.
float Animator::NormalizedTime() const {
  const AnimatorController* data = BoundData();
  if (!data || state_ < 0) return 0.0f;
  const AnimationClip* clip = data->ClipOf(state_);
  return clip ? static_cast<float>(elapsed_ / clip->Length()) : 1.0f;
}

// Starts the state over even when it is already playing. The entry itself waits for a Step in
// which time passes.
void Animator::Play(const std::string& state) {
  const AnimatorController* data = BoundData();
  if (!data) return;
  const int index = data->FindState(state);
  if (index < 0) {
    Report(false, "state " + state, "Play: " + data->Label() + " has no state \"" + state + "\"");
    return;
  }
  SwitchTo(index);
}

void Animator::SwitchTo(int state) {
  state_ = state;
  elapsed_ = 0.0;
  entryPending_ = true;
  targets_.clear();
  ++stateSerial_;
}

// --- Playing ---

void Animator::Step(float delta) {
  if (!bound_ && !Bind()) {
    if (controller.empty())
      Report(false, "no controller", "no controller file is set; the animator stays idle");
    return;
  }
  // A frame in which no time passes for this animator (time scale 0 on scaled time) leaves everything as it
  // is: no entry, no transition, no event; set triggers wait.
  if (!data_ || state_ < 0 || !(delta > 0.0f)) return;
  // The entry frame does not advance the clip, so a new state is first shown at time 0.
  if (entryPending_) {
    Enter();
  } else {
    Advance(delta);
  }
  // An event may have stopped the animator or switched its state with Play.
  if (!IsLive() || entryPending_) return;
  // Comes after the clip has advanced, so an exit time reached in this frame counts at once, and
  // before the pose, so that the pose belongs to the new state.
  TakeTransition();
  if (!IsLive() || entryPending_) return;
  ApplyPose();
}

void Animator::Enter() {
  // Cleared before any event is sent: a Play in a handler sets it again, and Step must still see
  // that afterwards.
  entryPending_ = false;
  Engine& engine = GetEngine();
  if (engine.Tracing()) engine.Trace("anim state " + CurrentStateName() + " on " + GetObject().Path());
  BindTracks();
  const AnimationClip* clip = data_->ClipOf(state_);
  if (!clip) return;
  // FireCrossed takes only times after its start, so events at 0 have to be sent here.
  for (const AnimationClip::Event& event : clip->Events()) {
    if (event.time > 0.0f) break;
    if (!SendEvent(*clip, event)) return;
  }
}

void Animator::Advance(float delta) {
  const auto& state = data_->States()[static_cast<std::size_t>(state_)];
  const double step = static_cast<double>(delta) * speed * state.speed;
  if (!(step > 0.0)) return;  // also refuses NaN
  const double from = elapsed_;
  // Moved before the events fire, so a handler that asks for NormalizedTime sees the new time. It
  // keeps growing over loops, which FireCrossed relies on to count laps.
  elapsed_ += step;
  if (const AnimationClip* clip = data_->ClipOf(state_)) FireCrossed(*clip, from, elapsed_);
}

// Fires events after `from` and up to `to`, so one lying on a frame boundary fires once.
void Animator::FireCrossed(const AnimationClip& clip, double from, double to) {
  if (clip.Events().empty()) return;
  const double length = clip.Length();
  const bool loop = data_->States()[static_cast<std::size_t>(state_)].loop;
  if (!loop) {
    // A clip that does not loop holds its last frame; its events fire once.
    const double end = std::min(to, length);
    for (const AnimationClip::Event& event : clip.Events()) {
      if (event.time > from && event.time <= end && !SendEvent(clip, event)) return;
    }
    return;
  }
  const double first = std::floor(from / length);
  const double last = std::min(std::floor(to / length), first + kMaxLoopsPerFrame);
  // With a length of 1, an event at 0.25 and a step from 0.9 to 2.3, laps 0 to 2 are tried; 0.25
  // is already past, 1.25 and 2.25 fire.
  for (double lap = first; lap <= last; lap += 1.0) {
    for (const AnimationClip::Event& event : clip.Events()) {
      const double at = lap * length + event.time;
      if (at > from && at <= to && !SendEvent(clip, event)) return;
    }
  }
}

bool Animator::SendEvent(const AnimationClip& clip, const AnimationClip::Event& event) {
  Object& object = GetObject();
  Engine& engine = GetEngine();
  if (engine.Tracing())
    engine.Trace("anim event " + event.method + "(" + ArgText(event.arg) + ") on " + object.Path());
  // The state index would not do: Play on the current state leaves it unchanged but still starts
  // the state over. False tells the caller to drop the remaining events.
  const std::uint64_t serial = stateSerial_;
  if (object.SendMessage(event.method, event.arg) == 0) {
    Report(true, "event " + event.method,
           data_->Label() + ": clips." + clip.Name() + ": event " + event.method +
               ": no component of the object has a method \"" + event.method + "\"");
  }
  return IsLive() && serial == stateSerial_;
}

// Any-state transitions go before the state's own, and the first that holds wins. The new state's
// transitions wait for the next Step.
bool Animator::TakeTransition() {
  const auto& all = data_->Transitions();
  int chosen = -1;
  for (int index : data_->AnyStateTransitions()) {
    const auto& t = all[static_cast<std::size_t>(index)];
    // Without the self test, a condition that stays true would restart the state every frame.
    if ((t.to != state_ || t.canTransitionToSelf) && ConditionsHold(index)) {
      chosen = index;
      break;
    }
  }
  if (chosen < 0) {
    for (int index : data_->States()[static_cast<std::size_t>(state_)].transitions) {
      if (ConditionsHold(index)) {
        chosen = index;
        break;
      }
    }
  }
  if (chosen < 0) return false;
  const auto& t = all[static_cast<std::size_t>(chosen)];
  // Taking a transition uses up the triggers it tested.
  for (const auto& c : t.conditions) {
    if (data_->Parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
  }
  SwitchTo(t.to);
  Enter();
  return true;
}

// Every condition must hold as well as the exit time. An exit time of 0.9 on a 2 s clip is reached
// at 1.8 s and, as the time does not wrap, stays reached in later loops.
bool Animator::ConditionsHold(int transition) const {
  using Mode = AnimatorController::ConditionMode;
  const auto& t = data_->Transitions()[static_cast<std::size_t>(transition)];
  if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const int v = values_[static_cast<std::size_t>(c.parameter)];
    bool holds = false;
    switch (c.mode) {
      case Mode::Set:
      case Mode::True:
        holds = v != 0;
        break;
      case Mode::False:
        holds = v == 0;
        break;
      case Mode::Equals:
        holds = v == c.value;
        break;
      case Mode::NotEquals:
        holds = v != c.value;
        break;
      case Mode::Greater:
        holds = v > c.value;
        break;
      case Mode::Less:
        holds = v < c.value;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

}  // namespace lk
