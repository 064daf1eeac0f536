// The root of a screen-space UI: its controls lay out in reference pixels (canvas space: origin at the
// bottom-left corner, y up), and the whole reference area is scaled to fit the window and centred, with
// bars on the sides or at the top and bottom where the window's shape differs (letterboxing). A
// WorldCanvas (WorldCanvas.h) is the kind that lives in the world instead.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/Rect.h"

namespace lk {

class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& t);

  // A world canvas lays out in world units and is drawn among the sprites; it never takes the pointer.
  virtual bool InWorld() const { return false; }

  // The reference area in canvas space: (0, 0) to the reference resolution.
  virtual Rect Area() const;
  glm::vec2 Resolution() const;
  // Screen pixels per reference pixel in the current window.
  virtual float Scale() const;
  // Where the reference area shows in the window, in screen pixels: {x, y, width, height} from the
  // top-left corner; x or y is the width of the bars.
  virtual glm::vec4 ScreenArea() const;
  virtual glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  virtual glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

  // Reference pixels; a size that is not positive counts as 1280×720.
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // Canvases with a higher order draw above (and take the pointer before) lower ones; equal orders go by
  // scene order, later on top.
  int sortingOrder = 0;

  void Awake() override;
  // Live canvases enlist with the engine: a canvas switched on or off changes what the UI shows.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lk
