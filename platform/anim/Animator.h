// The animation controller component: plays the state machine of a controller file (anim/NAME.json) on its
// object, keyframes the properties of the object and its descendants, and calls the clips' events on the
// object's components. Scripts drive it through its parameters and read its current state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"
#include "platform/anim/AnimationClip.h"

namespace lk {

class AnimationSystem;
class AnimatorController;
class Fillable;
class SpriteHolder;
class Tintable;

class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& t);

  ~Animator() override;

  // --- Designer fields ---
  // The controller file's name: anim/NAME.json under the assets.
  std::string controller;
  // Advance on unscaled time, so that it still plays at time scale 0 (a pause panel).
  bool unscaledTime = false;
  // Playback rate of every state, multiplied with the state's own speed; 0 or less holds still.
  float speed = 1.0f;

  // --- Parameters ---
  // A trigger stays set until a transition that tests it is taken.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // --- State ---
  // The state that plays; empty while the animator has no usable controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  // How far the current state has played: 1 = its clip once through, 2.5 = two and a half loops. A state
  // without a clip counts as played through (1).
  float NormalizedTime() const;
  // Switches to the state at once (no transition); its clip restarts at 0. Its entry (the events at time 0,
  // the first pose) happens in the next animation phase.
  void Play(const std::string& state);

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  // Uses another controller file; the animator starts over in its default state.
  void SetController(const std::string& name);
  // The controller in use; null while there is none (no name, or the file was refused).
  const AnimatorController* Controller() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;

  // Plays `delta` seconds (before speeds): the animation system calls this once per frame for every live
  // animator, in scene order. A delta of 0 (time scale 0 on scaled time) changes nothing.
  void Step(float delta);

  // Where a track of the current clip writes; looked up when the state is entered.
  struct TrackTarget {
    Ref<Object> object;
    Tintable* tint = nullptr;
    SpriteHolder* sprite = nullptr;
    Fillable* fill = nullptr;
  };

  void Join(AnimationSystem& system);
  // Loads the controller on first use: an animator can be driven before its object first wakes.
  bool Bind();
  // Getters bind too; binding only fills a cache, so it is no observable change.
  const AnimatorController* BoundData() const {
    return const_cast<Animator*>(this)->Bind() ? data_.get() : nullptr;
  }
  // Back to the default state at time 0 with every parameter at its default.
  void Restart();
  // The index of a parameter of one of the types given; -1 (and a warning, once) otherwise.
  int FindParameter(const std::string& name, int typeMask, const char* use) const;
  // Logs a line about this animator once per `key`.
  void Report(bool error, const std::string& key, const std::string& message) const;

  void SwitchTo(int state);
  void Enter();
  void Advance(float delta);
  bool TakeTransition();
  bool ConditionsHold(int transition) const;
  // Fires the events of the current clip whose time lies in (from, to] (s, loops unwrapped).
  void FireCrossed(const AnimationClip& clip, double from, double to);
  // False when the event changed the state or stopped the animator, so the rest must not run.
  bool SendEvent(const AnimationClip& clip, const AnimationClip::Event& event);
  void BindTracks();
  void ApplyPose();
  double ClipTime(const AnimationClip& clip) const;
  std::string Where(const AnimationClip& clip, std::size_t track) const;

  AnimationSystem* system_ = nullptr;
  bool bound_ = false;
  std::shared_ptr<const AnimatorController> data_;
  std::vector<int> values_;
  int state_ = -1;
  // Seconds the current state has played (all loops together, before wrapping).
  double elapsed_ = 0.0;
  // The state has not had its entry yet (events at 0, first pose).
  bool entryPending_ = false;
  // Counts state changes, so that an event that switches the state stops the rest of that frame's work.
  std::uint64_t stateSerial_ = 0;
  std::vector<TrackTarget> targets_;
  mutable std::vector<std::string> reported_;
};

}  // namespace lk
