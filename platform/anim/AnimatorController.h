// A controller file (assets/anim/NAME.json) read into a state machine: parameters, states, transitions
// with their conditions, and the clips the states play. Shared, read-only, by every Animator that uses it.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace lk {

class AnimDataReader;

class AnimatorController {
 public:
  enum class ParameterType { Trigger, Bool, Int };
  // The word a controller file gives the type ("trigger", "bool", "int"); messages about parameters use it.
  static const char* TypeName(ParameterType type);

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    // Triggers and bools hold 0 or 1.
    int defaultValue = 0;
  };

  enum class ConditionMode { Set, True, False, Equals, NotEquals, Greater, Less };

  struct Condition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::Set;
    int value = 0;  // for the integer comparisons
  };

  // A state of `from` = kAnyState: the transition leaves whatever state plays.
  static constexpr int kAnyState = -1;

  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    // Normalised time the current state must have reached (1 = its clip played once).
    std::optional<float> exitTime;
    // Only for transitions from any state: may it restart the state it leads to while that one plays?
    bool canTransitionToSelf = false;
  };

  struct State {
    std::string name;
    // Index into Clips(), or -1 for a state that plays nothing.
    int clip = -1;
    bool loop = false;
    // Playback rate of the clip, multiplied with the Animator's own speed.
    float speed = 1.0f;
    // Indices into Transitions() that leave this state, in file order.
    std::vector<int> transitions;
  };

  // Reads a whole controller file. Null when anything in it is bad; every problem is in the reader.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& data, AnimDataReader& reader);

  // How log lines name the file: "anim/NAME.json".
  const std::string& Label() const { return label_; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<State>& States() const { return states_; }
  const std::vector<Transition>& Transitions() const { return transitions_; }
  // Indices into Transitions() of those from any state, in file order.
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  const std::vector<AnimationClip>& Clips() const { return clips_; }
  int DefaultState() const { return defaultState_; }

  // -1 when there is no such parameter or state.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  // The clip of a state, or null for a state that plays nothing.
  const AnimationClip* ClipOf(int state) const;

 private:
  void ParseParameters(const nlohmann::json& data, AnimDataReader& reader);
  void ParseClips(const nlohmann::json& data, AnimDataReader& reader);
  void ParseStates(const nlohmann::json& data, AnimDataReader& reader);
  void ParseTransition(const nlohmann::json& data, const std::string& where, AnimDataReader& reader);
  bool ParseCondition(const nlohmann::json& data, const std::string& where, AnimDataReader& reader,
                      Condition& out) const;

  std::string label_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<int> anyState_;
  std::vector<AnimationClip> clips_;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::map<std::string, int, std::less<>> stateIndex_;
  std::map<std::string, int, std::less<>> clipIndex_;
  int defaultState_ = 0;
};

}  // namespace lk
