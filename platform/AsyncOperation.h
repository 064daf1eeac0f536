// The progress of an asynchronous scene load, as scripts and routines watch it.
#pragma once

namespace lk {

struct AsyncOperation {
  // 0 → 0.9 while loading; holds at 0.9 while activation is held back; 1 once the scene is active.
  float progress = 0.0f;
  bool isDone = false;
  // Cleared by a script to hold the loaded scene back until it is set again.
  bool allowSceneActivation = true;
  // Set when the load could not be done (unknown scene, bad data); isDone is then set too.
  bool failed = false;
};

}  // namespace lk
