// Works out where UI objects are: each object's rectangle in its canvas's space, through its parents'
// placement, the transforms' offsets and scales, and the scrolling of scroll views. One layout caches what
// it works out, so use a fresh one whenever the scene may have changed (each event, each draw). Under a
// world canvas, canvas space is the world's x and y (world units, y up).
#pragma once

#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/ui/Rect.h"

namespace lk {

class Camera;
class Canvas;
class Object;

struct UiFrame {
  // The canvas the object lays out in; null when it is under none.
  const Canvas* canvas = nullptr;
  // The object's rectangle in canvas space.
  Rect rect;
  // Where it can show and take the pointer, in canvas space: the scroll views above it clip it.
  Rect clip = Rect::Unbounded();
  // The object's rectangle in its own space, where its children lay out, and the map from that space to
  // canvas space: canvas = local * scale + offset.
  Rect local;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 ToCanvas(glm::vec2 p) const { return p * scale + offset; }
  glm::vec2 FromCanvas(glm::vec2 p) const { return (p - offset) / scale; }
  // Visible and able to take the pointer at a canvas point.
  bool Hit(glm::vec2 p) const { return rect.Contains(p) && clip.Contains(p); }
};

class UiLayout {
 public:
  // The nearest canvas at or above an object (its own canvas first), or null.
  static const Canvas* CanvasOf(const Object& object);
  // The world point at depth `z` where the centre of a control on `canvas` shows through `camera`: a control
  // lays out in canvas space, not world units, so its transform is no world position.
  static glm::vec3 WorldPointOf(const Object& control, const Canvas& canvas, const Camera& camera, float z);

  const UiFrame& Of(const Object& object);

 private:
  UiFrame Compute(const Object& object);

  std::unordered_map<const Object*, UiFrame> cache_;
};

}  // namespace lk
