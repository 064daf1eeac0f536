/*
 * Places a canvas rectangle in the world and converts points between screen and world through the
 * main camera. Size supplies a usable extent, LocalArea offsets it by the pivot, and Area applies
 * the object's scale and position; ScreenArea then projects that result. No result is kept, so a
 * call works from the transform and camera as they are then.
 */
#include "platform/ui/WorldCanvas.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"

namespace lk {

void WorldCanvas::Describe(TypeBuilder<WorldCanvas>& t) {
  t.Field("size", &WorldCanvas::size)
      .Field("pivot", &WorldCanvas::pivot)
      .Field("order", &WorldCanvas::order)
      .Field("overlay", &WorldCanvas::overlay);
}

void WorldCanvas::Awake() {
  // The two differ only when Size() has rejected the field.
  if (Size() != size) {
    GetEngine().GetLog().Warning(GetObject().Path() +
                                 ": WorldCanvas.size must be above 0 both ways; using 1x1");
  }
}

glm::vec2 WorldCanvas::Size() const {
  const bool usable = size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y);
  return usable ? size : glm::vec2(1.0f);
}

Rect WorldCanvas::LocalArea() const {
  const glm::vec2 extent = Size();
  // Size (4, 2) with pivot (0.5, 0) spans x -2 to 2, y 0 to 2.
  const glm::vec2 min = -extent * pivot;
  return {min, min + extent};
}

glm::vec2 WorldCanvas::WorldScale() const {
  return glm::vec2(GetTransform().LossyScale());
}

glm::vec2 WorldCanvas::WorldOffset() const {
  return glm::vec2(GetTransform().Position());
}

Rect WorldCanvas::Area() const {
  const Rect local = LocalArea();
  const glm::vec2 scale = WorldScale();
  const glm::vec2 offset = WorldOffset();
  return Rect::Spanning(local.min * scale + offset, local.max * scale + offset);
}

float WorldCanvas::Scale() const {
  const Camera* camera = Camera::Main(GetEngine());
  // A viewport `w` of 720 and a half height of 5 give 720 / 10 = 72.
  return camera ? camera->Viewport().w / (2.0f * camera->HalfHeight()) : 0.0f;
}

glm::vec4 WorldCanvas::ScreenArea() const {
  const Rect area = Area();
  const glm::vec2 a = CanvasToScreen(area.min);
  const glm::vec2 b = CanvasToScreen(area.max);
  const Rect box = Rect::Spanning(a, b);
  return {box.min.x, box.min.y, box.Width(), box.Height()};
}

glm::vec2 WorldCanvas::ScreenToCanvas(glm::vec2 screen) const {
  const Camera* camera = Camera::Main(GetEngine());
  return camera ? glm::vec2(camera->ScreenToWorld(screen)) : screen;
}

glm::vec2 WorldCanvas::CanvasToScreen(glm::vec2 world) const {
  const Camera* camera = Camera::Main(GetEngine());
  // The object's z supplies the depth a canvas point lacks.
  return camera ? camera->WorldToScreen({world, GetTransform().Position().z}) : world;
}

}  // namespace lk
