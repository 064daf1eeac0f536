// The root of a UI that lives in the world (an enemy's health bar): its controls lay out in world units on
// a rectangle of `size` around its object, and the rectangle follows the object's world position and
// scale, so the bar walks with the enemy. It is drawn among the world sprites at its object's depth, its
// labels keep their usual point size, and it never takes the pointer (taps go through to the field).
// Its canvas space is the world's x and y (y up); rotation is not applied.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

namespace lk {

class WorldCanvas : public Canvas {
 public:
  static void Describe(TypeBuilder<WorldCanvas>& t);

  // A label's fontSize counts this many points to a world unit: the size it has on a screen canvas
  // with the usual camera (10 units on 720 reference pixels).
  static constexpr float kPointsPerUnit = 72.0f;

  bool InWorld() const override { return true; }

  // `size`, or 1 × 1 when it is not above 0 both ways (world units).
  glm::vec2 Size() const;
  // The rectangle in the object's own space: `size` placed by `pivot` on the object's position (the
  // origin), before its world scale.
  Rect LocalArea() const;
  // The map from the object's own space to world x, y: world = local * WorldScale() + WorldOffset().
  glm::vec2 WorldScale() const;
  glm::vec2 WorldOffset() const;

  // The rectangle in world x, y.
  Rect Area() const override;
  // Screen pixels per world unit through the main camera (0 without one).
  float Scale() const override;
  // The screen box of the rectangle through the main camera: {x, y, width, height} from the top-left.
  glm::vec4 ScreenArea() const override;
  // Screen pixels to world x, y and back, through the main camera (unchanged without one).
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const override;
  glm::vec2 CanvasToScreen(glm::vec2 world) const override;

  // World units.
  glm::vec2 size{1.0f, 1.0f};
  // The fraction of `size` (from the bottom-left) that sits on the object's position.
  glm::vec2 pivot{0.5f, 0.5f};
  // Draw order among things at the same depth, as a sprite's `order`: higher draws later (in front).
  int order = 0;
  // Drawn over the screen UI instead of among the sprites: for flying numbers that must read over the HUD
  // and the panels. Still display-only.
  bool overlay = false;

  void Awake() override;
};

}  // namespace lk
