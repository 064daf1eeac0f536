/*
 * Resolves an object's frame by recursing through its parents up to the nearest enabled canvas,
 * then carrying position, scale and clip back down one level at a time. Of() caches each frame on
 * the way, so siblings share the work done for their ancestors. An object with no canvas above it
 * gets a default frame whose canvas is null. WorldPointOf() starts a fresh layout for each call,
 * so it never sees stale frames.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/WorldCanvas.h"

namespace lk {

namespace {

const Canvas* OwnCanvas(const Object& object) {
  for (const Canvas* canvas : object.GetComponents<Canvas>()) {
    if (canvas->Enabled()) return canvas;
  }
  return nullptr;
}

// The scroll view on `parent` that scrolls `child`, if any.
const UiScrollView* ScrollerOf(const Object& parent, const Object& child) {
  const UiScrollView* view = parent.GetComponent<UiScrollView>();
  // A scroll view shifts just the object named as its content; its other children stay where they
  // are placed.
  return view && view->Enabled() && view->content.Get() == &child ? view : nullptr;
}

}  // namespace

const Canvas* UiLayout::CanvasOf(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent()) {
    if (const Canvas* canvas = OwnCanvas(*o)) return canvas;
  }
  return nullptr;
}

glm::vec3 UiLayout::WorldPointOf(const Object& control, const Canvas& canvas, const Camera& camera, float z) {
  glm::vec3 world = camera.ScreenToWorld(canvas.CanvasToScreen(UiLayout().Of(control).rect.Center()));
  world.z = z;
  return world;
}

const UiFrame& UiLayout::Of(const Object& object) {
  if (auto it = cache_.find(&object); it != cache_.end()) return it->second;
  UiFrame frame = Compute(object);
  // Compute() has already added the ancestors to the cache by now. An unordered_map keeps
  // references to its elements valid as it grows, so frames returned earlier survive later calls.
  return cache_.emplace(&object, frame).first->second;
}

UiFrame UiLayout::Compute(const Object& object) {
  UiFrame frame;
  if (const Canvas* canvas = OwnCanvas(object)) {
    frame.canvas = canvas;
    frame.rect = frame.local = canvas->Area();
    if (const auto* world = dynamic_cast<const WorldCanvas*>(canvas)) {
      // Its controls lay out in the object's own space, which its world position and scale carry into
      // the world.
      frame.local = world->LocalArea();
      frame.scale = world->WorldScale();
      frame.offset = world->WorldOffset();
    }
    return frame;
  }
  const Object* parentObject = object.Parent();
  if (!parentObject) return frame;
  const UiFrame parent = Of(*parentObject);
  if (!parent.canvas) return frame;

  const UiRect* placement = object.GetComponent<UiRect>();
  Rect rect = placement ? placement->Place(parent.local) : FillParent(parent.local);
  const glm::vec2 pivotFraction = placement ? placement->pivot : glm::vec2(0.5f);
  const Transform& transform = object.GetTransform();
  const glm::vec2 move(transform.LocalPosition());
  rect.min += move;
  rect.max += move;
  // Taken after the move, so that the pivot travels with the rectangle.
  glm::vec2 pivot = rect.min + rect.Size() * pivotFraction;
  const glm::vec2 scale(transform.LocalScale());

  if (const UiScrollView* view = ScrollerOf(*parentObject, object)) {
    // The content's left edge sits `position` of the way along the part that does not fit.
    const float left = pivot.x + (rect.min.x - pivot.x) * scale.x;
    const float right = pivot.x + (rect.max.x - pivot.x) * scale.x;
    const float width = std::abs(right - left);
    const float range = std::max(0.0f, width - parent.local.Width());
    // Brings the scaled left edge to its scrolled place: content 1000 wide in a view from 0 to 400
    // has a range of 600, so position 0.5 puts that edge at -300. The smaller of the two edges is
    // the left one even when a negative scale mirrors the content.
    const float shift = parent.local.min.x - view->NormalizedPosition() * range - std::min(left, right);
    rect.min.x += shift;
    rect.max.x += shift;
    pivot.x += shift;
  }

  frame.canvas = parent.canvas;
  frame.local = rect;
  frame.scale = parent.scale * scale;
  // Keeps the pivot fixed while scaling: with pivot 100 and scale 2 under an unscaled parent at
  // offset 0, the offset is -100, and 100 * 2 - 100 is 100 again.
  frame.offset = parent.offset + parent.scale * (pivot - pivot * scale);
  // A negative scale swaps the corners, so they are put back in order.
  frame.rect = Rect::Spanning(frame.ToCanvas(rect.min), frame.ToCanvas(rect.max));
  frame.clip = parent.clip;
  const UiScrollView* clipper = parentObject->GetComponent<UiScrollView>();
  // The view's rectangle clips its children, while the view's own frame keeps only the clip from
  // above.
  if (clipper && clipper->Enabled()) frame.clip = frame.clip.Intersect(parent.rect);
  return frame;
}

}  // namespace lk
