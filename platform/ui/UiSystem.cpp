/*
 * Routes pointer events to UI controls and lists the controls to draw. Both sides start from
 * Collect, which lays out the live enlisted controls and sorts them back to front; hit-testing
 * walks that list from its end, so the top-most control wins. The hit list is kept between
 * questions and rebuilt when HitListHolds finds that something it was worked out from has changed.
 * Each pointer id has its own Press from down to up, which remembers the receivers, so moves and
 * the release go to where the press began rather than to what lies under the pointer now.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <unordered_set>

#include "platform/Engine.h"
#include "platform/SceneOrder.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerBindings.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"

namespace lk {

namespace {

// Looks past components that are not live, so one of those does not hide a live one of the same
// type behind it.
template <class C>
C* LiveComponent(const Object& object) {
  for (C* c : object.GetComponents<C>()) {
    if (c->IsLive()) return c;
  }
  return nullptr;
}

bool TakesPress(const Object& o) {
  return LiveComponent<UiButton>(o) || LiveComponent<UiPointerBindings>(o) || LiveComponent<UiSlider>(o);
}

bool TakesDrag(const Object& o) {
  return LiveComponent<UiScrollView>(o) || LiveComponent<UiSlider>(o);
}

// The nearest object at or above `from` that `wanted` accepts, up to its canvas's object.
Object* FindUp(Object* from, bool (*wanted)(const Object&)) {
  // The canvas's own object is tested before the climb stops, so a receiver sitting on it still
  // counts.
  for (Object* o = from; o; o = o->Parent()) {
    if (wanted(*o)) return o;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

Object* UiSystem::PressReceiver(Object* hit) {
  return FindUp(hit, TakesPress);
}

Object* UiSystem::DragReceiver(Object* hit) {
  return FindUp(hit, TakesDrag);
}

UiSystem::UiSystem(Engine& engine, Input& input) : engine_(engine), input_(input) {
  engine_.SetService<UiSystem>(this);
  handlerId_ = input_.AddEventHandler([this](const PointerEvent& event) { OnEvent(event); });
  input_.SetUiQuery([this](glm::vec2 screen) { return IsOverUi(screen); });
}

UiSystem::~UiSystem() {
  input_.RemoveEventHandler(handlerId_);
  input_.SetUiQuery(nullptr);
  // Clears the service only while it is still this object, so another UiSystem registered since
  // then keeps its place.
  if (engine_.GetService<UiSystem>() == this) engine_.SetService<UiSystem>(nullptr);
}

namespace {

// Visible to a walk of the scenes from their roots: it and every object above it are active and not removed,
// and it belongs to a scene.
bool Reachable(const Object& object) {
  const Object* top = &object;
  for (const Object* o = &object; o; o = o->Parent()) {
    if (!o->ActiveSelf() || o->IsRemoved()) return false;
    top = o;
  }
  // The loop has left `top` at the root, which is the object asked for its scene.
  return top->GetScene() != nullptr;
}

std::size_t IndexOn(const Component& component) {
  const auto& all = component.GetObject().Components();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == &component) return i;
  }
  return all.size();
}

}  // namespace

UiSystem::Placed UiSystem::Placed::Of(const Object& object) {
  Placed p;
  p.object = &object;
  p.transform = object.GetTransform().Version();
  if (const UiRect* rect = object.GetComponent<UiRect>()) {
    p.rect = rect;
    p.anchorMin = rect->anchorMin;
    p.anchorMax = rect->anchorMax;
    p.pivot = rect->pivot;
    p.anchoredPosition = rect->anchoredPosition;
    p.sizeDelta = rect->sizeDelta;
  }
  if (const UiScrollView* view = object.GetComponent<UiScrollView>()) {
    p.scroller = view;
    p.scrollerEnabled = view->Enabled();
    p.content = view->content.Get();
    p.scrolled = view->NormalizedPosition();
  }
  // Only the object that carries the canvas records its resolution and order; the objects below it
  // leave `canvas` null.
  if (const Canvas* canvas = UiLayout::CanvasOf(object); canvas && &canvas->GetObject() == &object) {
    p.canvas = canvas;
    p.resolution = canvas->Resolution();
    p.sortingOrder = canvas->sortingOrder;
  }
  return p;
}

// Reads through the kept raw pointers, so HitListHolds must first find the hierarchy version
// unchanged. Values are compared exactly: the smallest move is enough to have the list rebuilt.
bool UiSystem::Placed::Holds() const {
  if (object->GetTransform().Version() != transform) return false;
  if (rect && (rect->anchorMin != anchorMin || rect->anchorMax != anchorMax || rect->pivot != pivot ||
               rect->anchoredPosition != anchoredPosition || rect->sizeDelta != sizeDelta))
    return false;
  if (scroller && (scroller->Enabled() != scrollerEnabled || scroller->content.Get() != content ||
                   scroller->NormalizedPosition() != scrolled))
    return false;
  return !canvas || (canvas->Resolution() == resolution && canvas->sortingOrder == sortingOrder);
}

std::vector<UiSystem::Target> UiSystem::Collect(bool targetsOnly) const {
  struct Found {
    Component* component;
    std::size_t index;
  };
  std::vector<Found> found;
  for (Component* c : engine_.Enlisted(typeid(UiGraphic))) {
    if (!targetsOnly || static_cast<const UiGraphic*>(c)->raycastTarget) found.push_back({c, IndexOn(*c)});
  }
  if (targetsOnly) {
    for (Component* c : engine_.Enlisted(typeid(UiScrollView)))
      found.push_back({c, IndexOn(*c)});
  }
  UiLayout layout;
  // The items below keep pointers to the keys this hands out, so it has to outlive the sort.
  SceneOrderKeys order(engine_);
  struct Item {
    Target target;
    const std::vector<std::size_t>* key;
    std::size_t index;
  };
  std::vector<Item> items;
  for (const Found& f : found) {
    Component* c = f.component;
    if (!c->IsLive() || !Reachable(c->GetObject())) continue;
    const UiFrame& frame = layout.Of(c->GetObject());
    if (!frame.canvas || !frame.canvas->IsLive()) continue;
    // World UI is display-only: taps go through it to the field.
    if (targetsOnly && frame.canvas->InWorld()) continue;
    items.push_back(
        {{c, frame.canvas, frame.rect, frame.clip, frame.scale}, &order.Of(c->GetObject()), f.index});
  }
  // Back to front: canvases by sorting order, then scene order (components of one object in their order).
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // A control on a canvas of order 1 comes after those of order 0, whatever their places in the
    // scene.
    if (a.target.canvas->sortingOrder != b.target.canvas->sortingOrder)
      return a.target.canvas->sortingOrder < b.target.canvas->sortingOrder;
    // Vectors compare element by element and a prefix comes first: {0, 2} sorts before {0, 2, 1},
    // and that before {0, 3}.
    if (*a.key != *b.key) return *a.key < *b.key;
    return a.index < b.index;
  });
  std::vector<Target> out;
  out.reserve(items.size());
  for (const Item& item : items)
    out.push_back(item.target);
  return out;
}

bool UiSystem::HitListHolds() const {
  if (!hits_.built || hits_.hierarchy != engine_.HierarchyVersion()) return false;
  // Nothing was shown, hidden, added or moved in the hierarchy since, so every object kept here is alive.
  for (const auto& [graphic, raycast] : hits_.raycast) {
    if (graphic->raycastTarget != raycast) return false;
  }
  for (const Placed& p : hits_.placed) {
    if (!p.Holds()) return false;
  }
  return true;
}

const std::vector<UiSystem::Target>& UiSystem::Targets() const {
  if (HitListHolds()) return hits_.targets;
  ++hitListBuilds_;
  hits_.built = true;
  hits_.hierarchy = engine_.HierarchyVersion();
  hits_.targets = Collect(true);
  hits_.raycast.clear();
  // Flags are noted for the graphics that are not targets too, because switching one on must bring
  // a rebuild just as switching one off does.
  for (Component* c : engine_.Enlisted(typeid(UiGraphic))) {
    const auto* graphic = static_cast<const UiGraphic*>(c);
    hits_.raycast.emplace_back(graphic, graphic->raycastTarget);
  }
  hits_.placed.clear();
  std::unordered_set<const Object*> seen;
  for (const Target& t : hits_.targets) {
    const Object* top = &t.canvas->GetObject();
    for (const Object* o = &t.component->GetObject(); o; o = o->Parent()) {
      // Controls often share ancestors; `seen` lets each object be recorded, and later checked,
      // just once.
      if (seen.insert(o).second) hits_.placed.push_back(Placed::Of(*o));
      if (o == top) break;
    }
  }
  return hits_.targets;
}

Object* UiSystem::TargetAt(glm::vec2 screen) const {
  const std::vector<Target>& targets = Targets();
  const Canvas* canvas = nullptr;
  glm::vec2 p{0.0f};
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    // Rectangles and clips are in canvas space, so the point is converted again whenever the
    // canvas differs from the previous target's.
    if (it->canvas != canvas) {
      canvas = it->canvas;
      p = canvas->ScreenToCanvas(screen);
    }
    if (it->rect.Contains(p) && it->clip.Contains(p)) return &it->component->GetObject();
  }
  return nullptr;
}

bool UiSystem::IsOverUi(glm::vec2 screen) const {
  return TargetAt(screen) != nullptr;
}

std::vector<UiSystem::DrawItem> UiSystem::Drawn(bool inWorld) const {
  std::vector<DrawItem> out;
  for (const Target& t : Collect(false)) {
    if (t.canvas->InWorld() != inWorld) continue;
    // The cast holds because Collect(false) gathers nothing but enlisted graphics.
    out.push_back({static_cast<UiGraphic*>(t.component), t.canvas, t.rect, t.clip, t.scale});
  }
  return out;
}

std::vector<UiSystem::DrawItem> UiSystem::DrawList() const {
  return Drawn(false);
}

std::vector<UiSystem::DrawItem> UiSystem::WorldDrawList() const {
  return Drawn(true);
}

glm::vec2 UiSystem::ToCanvasOf(const Object& object, glm::vec2 screen) const {
  const Canvas* canvas = UiLayout::CanvasOf(object);
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

void UiSystem::OnEvent(const PointerEvent& event) {
  switch (event.action) {
    case PointerAction::Down:
      OnDown(event.id, event.position);
      break;
    case PointerAction::Move:
      OnMove(event.id, event.position);
      break;
    case PointerAction::Up:
      OnUp(event.id, event.position);
      break;
  }
}

void UiSystem::OnDown(int id, glm::vec2 screen) {
  Press press;
  Object* hit = TargetAt(screen);
  Object* pressed = PressReceiver(hit);
  Object* dragged = DragReceiver(hit);
  press.pressed = MakeRef(pressed);
  press.dragged = MakeRef(dragged);
  if (dragged) press.start = ToCanvasOf(*dragged, screen);
  // Stored before any bindings run, and before the OnMove call below, which looks the press up by
  // id.
  presses_[id] = press;
  if (dragged) {
    if (UiScrollView* view = LiveComponent<UiScrollView>(*dragged)) view->BeginDrag();
  }
  if (!pressed) return;
  if (engine_.Tracing()) engine_.Trace("ui down " + pressed->Path());
  if (UiPointerBindings* bindings = LiveComponent<UiPointerBindings>(*pressed)) bindings->PointerDown();
  // A slider that takes both press and drag skips the threshold: it counts as dragging at once,
  // and a move replayed at the same point sets the value under the pointer.
  if (pressed == dragged && LiveComponent<UiSlider>(*pressed)) {
    presses_[id].dragging = true;
    OnMove(id, screen);
  }
}

void UiSystem::OnMove(int id, glm::vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  Object* dragged = press.dragged.Get();
  if (!dragged || dragged->IsRemoved()) return;
  const glm::vec2 p = ToCanvasOf(*dragged, screen);
  if (UiSlider* slider = LiveComponent<UiSlider>(*dragged)) {
    // For a slider only OnDown sets `dragging`, so a press taken by a nearer button never moves
    // the slider around it.
    if (!press.dragging || !slider->interactable) return;
    UiLayout layout;
    const Rect rect = layout.Of(*dragged).rect;
    // With the rectangle from x 100 to 300, a pointer at 150 gives 50 / 200 = 0.25. Beyond the
    // ends, SetFraction clamps.
    if (rect.Width() > 0.0f) slider->SetFraction((p.x - rect.min.x) / rect.Width());
    return;
  }
  UiScrollView* view = LiveComponent<UiScrollView>(*dragged);
  if (!view) return;
  // The distance must exceed 10: from (100, 100) to (106, 108) is exactly 10 and still a press.
  // Once `dragging` is set, coming back closer does not undo it.
  if (!press.dragging && glm::distance(p, press.start) > kDragThreshold) {
    // The scroll view takes the press over: a button under it gets its release and no click.
    press.dragging = true;
    Object* pressed = press.pressed.Get();
    // Forgotten before the release is sent, so OnUp finds no pressed object and neither releases
    // it again nor clicks.
    press.pressed.Reset();
    if (pressed && pressed != dragged && !pressed->IsRemoved()) Release(*pressed);
  }
  // Measured from the press, not from the last move, so the first call already includes the
  // distance spent reaching the threshold.
  if (press.dragging) view->Drag(p.x - press.start.x);
}

void UiSystem::OnUp(int id, glm::vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // Copied and erased first, so bindings called below run with this press already finished.
  const Press press = it->second;
  presses_.erase(it);
  if (Object* dragged = press.dragged.Get(); dragged && !dragged->IsRemoved()) {
    // Called even when the threshold was never passed, to pair with the BeginDrag made in OnDown.
    if (UiScrollView* view = LiveComponent<UiScrollView>(*dragged)) view->EndDrag();
  }
  Object* pressed = press.pressed.Get();
  if (!pressed || pressed->IsRemoved()) return;
  // Worked out before Release, whose bindings may move or hide what is under the pointer.
  const bool overPressed = PressReceiver(TargetAt(screen)) == pressed;
  Release(*pressed);
  if (!overPressed) return;
  for (UiButton* button : pressed->GetComponents<UiButton>())
    button->Click();
}

void UiSystem::Release(Object& pressed) {
  if (engine_.Tracing()) engine_.Trace("ui up " + pressed.Path());
  if (UiPointerBindings* bindings = LiveComponent<UiPointerBindings>(pressed)) bindings->PointerUp();
}

}  // namespace lk
