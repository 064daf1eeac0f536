/*
 * Fits a reference area into the window and converts points between the two. Scale(), ScreenArea()
 * and both conversions build on Resolution(), which replaces an unusable size, so the divisions by
 * the reference size never meet a zero. Nothing is cached, so a resized window counts from the
 * next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/camera/Screen.h"

namespace lk {

namespace {
constexpr glm::vec2 kDefaultResolution{1280.0f, 720.0f};
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Awake() {
  if (Resolution() != referenceResolution) {
    GetEngine().GetLog().Warning(GetObject().Path() +
                                 ": Canvas.referenceResolution must be above 0 both ways; using 1280x720");
  }
}

void Canvas::OnEnable() {
  GetEngine().Enlist(typeid(Canvas), *this);
}

void Canvas::OnDisable() {
  GetEngine().Delist(typeid(Canvas), *this);
}

glm::vec2 Canvas::Resolution() const {
  // NaN fails the comparisons with 0, but infinity passes them, hence the finite checks.
  const bool usable = referenceResolution.x > 0.0f && referenceResolution.y > 0.0f &&
                      std::isfinite(referenceResolution.x) && std::isfinite(referenceResolution.y);
  return usable ? referenceResolution : kDefaultResolution;
}

Rect Canvas::Area() const {
  return {glm::vec2(0.0f), Resolution()};
}

float Canvas::Scale() const {
  const glm::vec2 screen = Screen::SizeOf(GetEngine());
  const glm::vec2 reference = Resolution();
  // The smaller ratio keeps the whole area visible: a 1920x1200 window over 1280x720 gives
  // min(1.5, 1.67) = 1.5, which leaves bars 60 pixels high.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

glm::vec4 Canvas::ScreenArea() const {
  const glm::vec2 screen = Screen::SizeOf(GetEngine());
  const glm::vec2 size = Resolution() * Scale();
  return {(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  const glm::vec4 area = ScreenArea();
  const float scale = Scale();
  // Screen y runs down and canvas y up, so y is measured from the area's bottom edge: in a
  // 1920x1200 window over 1280x720, screen y 1140 is canvas y 0.
  return {(screen.x - area.x) / scale, (area.y + area.w - screen.y) / scale};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
  const glm::vec4 area = ScreenArea();
  const float scale = Scale();
  return {area.x + canvas.x * scale, area.y + area.w - canvas.y * scale};
}

}  // namespace lk
