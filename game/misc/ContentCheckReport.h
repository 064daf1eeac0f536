// What the content checker's parts share: the report of one scene's problem lines, finding components in a
// scene, and the checks of an animator's parameters. Each part checks one concern of a level's layout; the
// entry point (ContentChecker::CheckScene) runs them all.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace lanekeep {

class ManagerEmnemy;

namespace check {

// Collects the problem lines of one scene.
class Report {
 public:
  explicit Report(std::string scene) : scene_(std::move(scene)) {}
  void Add(const lk::Object& object, const std::string& field, const std::string& problem) {
    lines_.push_back(scene_ + ": " + object.Path() + ": " + field + ": " + problem);
  }
  void AddRaw(const std::string& line) { lines_.push_back(scene_ + ": " + line); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string scene_;
  std::vector<std::string> lines_;
};

// Collects problem lines "object-path: field: problem" of a part that does not know the scene's name (the
// caller puts it in front).
class LineList {
 public:
  void Add(const lk::Object& object, const std::string& field, const std::string& problem) {
    Add(object.Path(), field, problem);
  }
  // A problem of no one object (the scene as a whole is "/").
  void Add(const std::string& path, const std::string& field, const std::string& problem) {
    lines_.push_back(path + ": " + field + ": " + problem);
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// Every component of type C in the scene, inactive objects included, in scene order.
template <class C>
void Collect(lk::Object& object, std::vector<C*>& out) {
  for (C* c : object.GetComponents<C>())
    out.push_back(c);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Collect(*object.Child(i), out);
}

template <class C>
std::vector<C*> AllOf(const lk::Scene& scene) {
  std::vector<C*> out;
  for (const auto& root : scene.Roots())
    Collect(*root, out);
  return out;
}

inline std::size_t Resolved(const std::vector<lk::Ref<lk::Object>>& list) {
  std::size_t count = 0;
  for (const auto& ref : list)
    count += ref ? 1 : 0;
  return count;
}

inline std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The parameters the scripts set on each animator they drive, by kind; a missing one is a transition that
// never fires (the game logs it at run time; the checker says it before anyone plays).
using ParamType = lk::AnimatorController::ParameterType;
struct Param {
  const char* name;
  ParamType type;
};

inline void CheckParameters(const lk::Object* owner, const lk::Animator* animator, const char* role,
                            std::initializer_list<Param> params, Report& report) {
  if (!owner || !animator) return;
  const lk::AnimatorController* controller = animator->Controller();
  const std::string field = std::string(role) + " Animator.controller";
  if (!controller) {
    report.Add(animator->GetObject(), field, "no usable controller " + Quoted(animator->controller));
    return;
  }
  std::string missing;
  for (const Param& param : params) {
    const int index = controller->FindParameter(param.name);
    const bool right =
        index >= 0 && controller->Parameters()[static_cast<std::size_t>(index)].type == param.type;
    if (!right)
      missing += (missing.empty() ? "" : ", ") + std::string(lk::AnimatorController::TypeName(param.type)) +
                 " " + Quoted(param.name);
  }
  if (!missing.empty())
    report.Add(animator->GetObject(), field, Quoted(animator->controller) + " lacks " + missing);
}

// Every wave of the spawner, in order (none without the enemy root), and every member of every wave, in wave
// order.
std::vector<const lk::Object*> Waves(const ManagerEmnemy& spawner);
std::vector<const lk::Object*> WaveMembers(const ManagerEmnemy& spawner);
// An enemy with a gun, tagged as one or of a gun type of the roster: it fires shells rather than strikes.
bool IsGunEnemy(const lk::Object& member);
// The members of `wave` that are not gifts: the enemies it sends, each on a spawn point of its own.
std::size_t EnemyMembers(const lk::Object& wave);

// The enemies' part of a level: lanes and lane targets, spawn point names, waves, the gun enemies' rows and
// shell pool, the boss, enemy names, enemy parts and their animators, and the shooting area's depth.
void CheckLaneTargets(const ManagerEmnemy& spawner, Report& report);
void CheckSpawnNames(const ManagerEmnemy& spawner, Report& report);
void CheckWaves(const ManagerEmnemy& spawner, Report& report);
void CheckRows(const ManagerEmnemy& spawner, Report& report);
void CheckBoss(const ManagerEmnemy& spawner, Report& report);
void CheckEnemyNames(const lk::Scene& scene, Report& report);
void CheckShootingDepth(const lk::Scene& scene, const ManagerEmnemy& spawner, Report& report);
void CheckEnemiesParts(const ManagerEmnemy& spawner, Report& report);
void CheckEnemyAnimators(const lk::Object& enemy, Report& report);

}  // namespace check
}  // namespace lanekeep
