#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointerBindings.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"

namespace lk {

namespace {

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
  for (Object* o = from; o; o = o->Parent()) {
    if (wanted(*o)) return o;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void Visit(Object& object, const std::function<void(Object&)>& visit) {
  if (!object.ActiveSelf() || object.IsRemoved()) return;
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Visit(*object.Child(i), visit);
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
  if (engine_.GetService<UiSystem>() == this) engine_.SetService<UiSystem>(nullptr);
}

std::vector<UiSystem::Target> UiSystem::Collect(bool targetsOnly) const {
  UiLayout layout;
  std::vector<Target> items;
  const auto take = [&](Object& object) {
    for (const auto& c : object.Components()) {
      if (!c->IsLive()) continue;
      const auto* graphic = dynamic_cast<const UiGraphic*>(c.get());
      const bool wanted = graphic ? (!targetsOnly || graphic->raycastTarget)
                                  : targetsOnly && dynamic_cast<const UiScrollView*>(c.get());
      if (!wanted) continue;
      const UiFrame& frame = layout.Of(object);
      if (!frame.canvas || !frame.canvas->IsLive()) continue;
      // World UI is display-only: taps go through it to the field.
      if (targetsOnly && frame.canvas->InWorld()) continue;
      items.push_back({c.get(), frame.canvas, frame.rect, frame.clip, frame.scale});
    }
  };
  // Inactive subtrees (the pools) are skipped whole.
  for (const auto& scene : engine_.Scenes()) {
    for (const auto& root : scene->Roots())
      Visit(*root, take);
  }
  std::stable_sort(items.begin(), items.end(), [](const Target& a, const Target& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  return items;
}

Object* UiSystem::TargetAt(glm::vec2 screen) const {
  const std::vector<Target> targets = Collect(true);
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    const glm::vec2 p = it->canvas->ScreenToCanvas(screen);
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
  presses_[id] = press;
  if (dragged) {
    if (UiScrollView* view = LiveComponent<UiScrollView>(*dragged)) view->BeginDrag();
  }
  if (!pressed) return;
  if (engine_.Tracing()) engine_.Trace("ui down " + pressed->Path());
  if (UiPointerBindings* bindings = LiveComponent<UiPointerBindings>(*pressed)) bindings->PointerDown();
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
    if (!press.dragging || !slider->interactable) return;
    UiLayout layout;
    const Rect rect = layout.Of(*dragged).rect;
    if (rect.Width() > 0.0f) slider->SetFraction((p.x - rect.min.x) / rect.Width());
    return;
  }
  UiScrollView* view = LiveComponent<UiScrollView>(*dragged);
  if (!view) return;
  if (!press.dragging && glm::distance(p, press.start) > kDragThreshold) {
    // The scroll view takes the press over: a button under it gets its release and no click.
    press.dragging = true;
    Object* pressed = press.pressed.Get();
    press.pressed.Reset();
    if (pressed && pressed != dragged && !pressed->IsRemoved()) Release(*pressed);
  }
  if (press.dragging) view->Drag(p.x - press.start.x);
}

void UiSystem::OnUp(int id, glm::vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);
  if (Object* dragged = press.dragged.Get(); dragged && !dragged->IsRemoved()) {
    if (UiScrollView* view = LiveComponent<UiScrollView>(*dragged)) view->EndDrag();
  }
  Object* pressed = press.pressed.Get();
  if (!pressed || pressed->IsRemoved()) return;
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
