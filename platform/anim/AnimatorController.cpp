/*
 * Turns parsed JSON into a state machine whose parameters, clips, states and transitions refer to
 * one another by vector index, with names resolved once at load. Parse runs the section parsers in
 * dependency order: states look up clips by name, and transitions look up states and parameters.
 * Problems go to the reader and parsing carries on past them, so that one load can report many
 * mistakes. If the reader has failed by the end, the half-built controller is dropped and the
 * caller gets null.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimDataReader.h"

namespace lk {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Ties a mode's word in the file to the parameter type it can test. ParseCondition and ModesFor
// both read the table below, so a row added there is accepted and also listed in error messages.
struct ModeName {
  ConditionMode mode;
  const char* name;
  ParameterType type;
};

// Which parameter type each condition mode tests.
constexpr ModeName kModes[] = {
    {ConditionMode::Set, "set", ParameterType::Trigger},
    {ConditionMode::True, "true", ParameterType::Bool},
    {ConditionMode::False, "false", ParameterType::Bool},
    {ConditionMode::Equals, "equals", ParameterType::Int},
    {ConditionMode::NotEquals, "notEquals", ParameterType::Int},
    {ConditionMode::Greater, "greater", ParameterType::Int},
    {ConditionMode::Less, "less", ParameterType::Int},
};

// Joins the quoted modes of one type for an error message: Bool gives "true", "false".
std::string ModesFor(ParameterType type) {
  std::string list;
  for (const ModeName& m : kModes) {
    if (m.type == type) list += (list.empty() ? "\"" : ", \"") + std::string(m.name) + "\"";
  }
  return list;
}

// Builds the position shown in messages: ("transitions", 2) gives transitions[2], and a condition
// inside it becomes transitions[2].conditions[0].
std::string Indexed(const char* list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

// The list at data[key] when it is one; a missing key gives null and is no error.
const nlohmann::json* OptionalList(const nlohmann::json& data, const char* key, AnimDataReader& reader) {
  const auto it = data.find(key);
  if (it == data.end()) return nullptr;
  // A value of the wrong type is reported here and gives null too. A caller that must tell it from
  // a missing key has to look at data again, as ParseStates does.
  if (!it->is_array()) {
    reader.Error("", key, "expected a list [...]");
    return nullptr;
  }
  return &*it;
}

}  // namespace

const char* AnimatorController::TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Trigger:
      return "trigger";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Int:
      return "int";
  }
  return "?";
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& data,
                                                                    AnimDataReader& reader) {
  if (!data.is_object()) {
    reader.Error("", "", "expected an object {\"parameters\", \"states\", \"transitions\", \"clips\"}");
    return nullptr;
  }
  reader.CheckKeys(data, "", {"parameters", "states", "default", "transitions", "clips"});
  auto controller = std::make_shared<AnimatorController>();
  controller->label_ = reader.Label();
  controller->ParseParameters(data, reader);
  controller->ParseClips(data, reader);
  controller->ParseStates(data, reader);
  if (const nlohmann::json* transitions = OptionalList(data, "transitions", reader)) {
    for (std::size_t i = 0; i < transitions->size(); ++i)
      controller->ParseTransition((*transitions)[i], Indexed("transitions", i), reader);
  }
  // Entries with errors may have been left out or kept with default fields, so the indices are
  // complete only when nothing failed.
  if (reader.Failed()) return nullptr;
  return controller;
}

void AnimatorController::ParseParameters(const nlohmann::json& data, AnimDataReader& reader) {
  const nlohmann::json* list = OptionalList(data, "parameters", reader);
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    const std::string where = Indexed("parameters", i);
    if (!reader.ExpectObject(item, where, "")) continue;
    reader.CheckKeys(item, where, {"name", "type", "default"});
    Parameter p;
    std::string type;
    // Both fields are read before either result is tested, so an entry that lacks both gets both
    // errors in one load.
    const bool named = reader.Read(item, where, "name", p.name, true);
    const bool typed = reader.Read(item, where, "type", type, true);
    if (!named || !typed) continue;
    if (type == "trigger" || type == "bool") {
      p.type = type == "trigger" ? ParameterType::Trigger : ParameterType::Bool;
      bool on = false;
      // Triggers and bools share the int field with int parameters: a default of true is stored as
      // 1, and a missing one stays 0.
      if (reader.Read(item, where, "default", on, false)) p.defaultValue = on ? 1 : 0;
    } else if (type == "int") {
      p.type = ParameterType::Int;
      reader.Read(item, where, "default", p.defaultValue, false);
    } else {
      reader.Error(where, "type", "unknown type \"" + type + "\" (trigger, bool or int)");
      continue;
    }
    // The index is the vector's size before the push, so the first parameter gets 0 and map and
    // vector must grow together. For a duplicate, emplace changes nothing and the first parameter
    // keeps the name.
    if (p.name.empty()) {
      reader.Error(where, "name", "must not be empty");
    } else if (!parameterIndex_.emplace(p.name, static_cast<int>(parameters_.size())).second) {
      reader.Error(where, "name", "a second parameter named \"" + p.name + "\"");
    } else {
      parameters_.push_back(std::move(p));
    }
  }
}

void AnimatorController::ParseClips(const nlohmann::json& data, AnimDataReader& reader) {
  const auto clips = data.find("clips");
  if (clips == data.end()) return;
  if (!reader.ExpectObject(*clips, "", "clips")) return;
  for (const auto& [name, body] : clips->items()) {
    AnimationClip clip;
    // The clip is stored whatever its parsing reported, so that a state naming it does not add a
    // misleading "no clip named" error.
    AnimationClip::Parse(body, name, reader, clip);
    clipIndex_.emplace(name, static_cast<int>(clips_.size()));
    clips_.push_back(std::move(clip));
  }
}

void AnimatorController::ParseStates(const nlohmann::json& data, AnimDataReader& reader) {
  const nlohmann::json* list = OptionalList(data, "states", reader);
  if (!list || list->empty()) {
    if (!list && data.contains("states")) return;  // already reported as not a list
    reader.Error("", "states", "a controller needs at least one state");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    const std::string where = Indexed("states", i);
    if (!reader.ExpectObject(item, where, "")) continue;
    reader.CheckKeys(item, where, {"name", "clip", "loop", "speed"});
    State s;
    if (!reader.Read(item, where, "name", s.name, true)) continue;
    const auto clip = item.find("clip");
    // A clip of null means the same as no clip: the index stays -1 and the state plays nothing.
    if (clip != item.end() && !clip->is_null()) {
      std::string clipName;
      if (reader.ReadValue(*clip, where, "clip", clipName)) {
        const auto found = clipIndex_.find(clipName);
        if (found == clipIndex_.end()) {
          reader.Error(where, "clip", "no clip named \"" + clipName + "\" in clips");
        } else {
          s.clip = found->second;
        }
      }
    }
    reader.Read(item, where, "loop", s.loop, false);
    if (reader.Read(item, where, "speed", s.speed, false) && s.speed < 0.0f)
      reader.Error(where, "speed", "must not be below 0");
    // A state with a bad clip or speed is still registered, so that transitions naming it do not
    // report it as unknown.
    if (s.name.empty()) {
      reader.Error(where, "name", "must not be empty");
    } else if (!stateIndex_.emplace(s.name, static_cast<int>(states_.size())).second) {
      reader.Error(where, "name", "a second state named \"" + s.name + "\"");
    } else {
      states_.push_back(std::move(s));
    }
  }
  // Resolved after the loop because the default may be any state in the list. Without the key,
  // index 0 stands: the first state in the file.
  std::string name;
  if (reader.Read(data, "", "default", name, false)) {
    defaultState_ = FindState(name);
    if (defaultState_ < 0) {
      reader.Error("", "default", "no state named \"" + name + "\"");
      defaultState_ = 0;
    }
  }
}

void AnimatorController::ParseTransition(const nlohmann::json& data, const std::string& where,
                                         AnimDataReader& reader) {
  if (!reader.ExpectObject(data, where, "")) return;
  reader.CheckKeys(data, where, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
  Transition t;
  // Failures are gathered here instead of returning at the first, so that a bad "from" does not
  // hide a bad "to" or condition.
  bool ok = true;
  std::string from, to;
  if (reader.Read(data, where, "from", from, true)) {
    // kAnyState and a failed FindState are both -1, so the check below must compare the word
    // itself to tell "any" from an unknown name.
    t.from = from == "any" ? kAnyState : FindState(from);
    if (from != "any" && t.from < 0) {
      reader.Error(where, "from", "no state named \"" + from + "\" (or \"any\")");
      ok = false;
    }
  } else {
    ok = false;
  }
  if (reader.Read(data, where, "to", to, true)) {
    t.to = FindState(to);
    if (t.to < 0) {
      reader.Error(where, "to", "no state named \"" + to + "\"");
      ok = false;
    }
  } else {
    ok = false;
  }
  float exitTime = 0.0f;
  if (reader.Read(data, where, "exitTime", exitTime, false)) {
    if (exitTime < 0.0f) {
      reader.Error(where, "exitTime", "must not be below 0");
      ok = false;
    }
    // Set only when the file gives the key, so that an exitTime of 0 stays distinct from none.
    t.exitTime = exitTime;
  }
  reader.Read(data, where, "canTransitionToSelf", t.canTransitionToSelf, false);
  const auto conditions = data.find("conditions");
  if (conditions != data.end() && !conditions->is_array()) {
    reader.Error(where, "conditions", "expected a list [...]");
    ok = false;
  } else if (conditions != data.end()) {
    // A rejected condition clears ok, which also keeps the check after the loop from claiming that
    // the transition has no conditions.
    for (std::size_t i = 0; i < conditions->size(); ++i) {
      Condition c;
      if (ParseCondition((*conditions)[i], where + "." + Indexed("conditions", i), reader, c)) {
        t.conditions.push_back(c);
      } else {
        ok = false;
      }
    }
  }
  // Without either it would fire at once from every state it leaves, every frame.
  if (ok && t.conditions.empty() && !t.exitTime) {
    reader.Error(where, "conditions", "a transition needs at least one condition or an exitTime");
    ok = false;
  }
  // Past this point t.from is either kAnyState or a valid index into states_, as the indexing
  // below requires.
  if (!ok) return;
  const int index = static_cast<int>(transitions_.size());
  // Listed under the state it leaves, or in the shared any-state list, by the position it is about
  // to take: the fourth accepted transition is number 3. Appending keeps file order.
  if (t.from == kAnyState) {
    anyState_.push_back(index);
  } else {
    states_[static_cast<std::size_t>(t.from)].transitions.push_back(index);
  }
  transitions_.push_back(std::move(t));
}

// On false the caller must discard out, since its parameter or mode may already be filled in.
bool AnimatorController::ParseCondition(const nlohmann::json& data, const std::string& where,
                                        AnimDataReader& reader, Condition& out) const {
  if (!reader.ExpectObject(data, where, "")) return false;
  reader.CheckKeys(data, where, {"param", "mode", "value"});
  std::string name;
  if (!reader.Read(data, where, "param", name, true)) return false;
  out.parameter = FindParameter(name);
  if (out.parameter < 0) {
    reader.Error(where, "param", "no parameter named \"" + name + "\"");
    return false;
  }
  const Parameter& p = parameters_[static_cast<std::size_t>(out.parameter)];
  std::string mode;
  // A trigger has one test only, so its mode may be left out.
  if (!reader.Read(data, where, "mode", mode, p.type != ParameterType::Trigger)) {
    // Read is also false for a mode that is present but unreadable. Only a mode that is really
    // absent, on a trigger, falls back to "set".
    if (data.contains("mode") || p.type != ParameterType::Trigger) return false;
    mode = "set";
  }
  const ModeName* found = nullptr;
  for (const ModeName& m : kModes)
    found = mode == m.name ? &m : found;
  // An unknown word and a mode of another type share one message: "greater" on a bool is answered
  // with the list "true", "false".
  if (!found || found->type != p.type) {
    reader.Error(where, "mode",
                 "\"" + mode + "\" does not test the " + TypeName(p.type) + " \"" + name + "\" (use " +
                     ModesFor(p.type) + ")");
    return false;
  }
  out.mode = found->mode;
  // An int comparison must have a value to compare with; for the other types a value is refused
  // below instead of being ignored.
  if (p.type == ParameterType::Int) return reader.Read(data, where, "value", out.value, true);
  if (data.contains("value")) {
    reader.Error(where, "value", "only the comparisons of an int parameter take a value");
    return false;
  }
  return true;
}

// The map's std::less<> comparator lets a string_view be looked up without building a std::string.
int AnimatorController::FindParameter(std::string_view name) const {
  const auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
  const auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

// The pointer leads into clips_, so it is valid only while the controller lives. An index out of
// range, such as -1 for no state, gives null.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
  const int clip = states_[static_cast<std::size_t>(state)].clip;
  return clip < 0 ? nullptr : &clips_[static_cast<std::size_t>(clip)];
}

}  // namespace lk
