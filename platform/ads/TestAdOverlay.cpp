/*
 * Builds a full-screen ad as an object tree in the kept scene and turns clicks on its two buttons
 * into callbacks. Open fills the component's fields, has Build create the children, then adds the
 * finished tree to the scene. A click travels from a UiButton through a MethodBinding, which names
 * the component and method, to Close or Visit, and these run the functions given to Open. The open
 * flag guards both, so neither acts once the ad is closed.
 */
#include "platform/ads/TestAdOverlay.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace lk {

namespace {

// Placement on the 1280×720 reference canvas, in reference pixels.
struct Place {
  glm::vec2 anchor;
  glm::vec2 pivot;
  glm::vec2 position;
  glm::vec2 size;
};

constexpr Color kBackdrop{0.06f, 0.06f, 0.09f, 0.97f};
constexpr Color kVisitColour{0.20f, 0.45f, 0.90f, 1.0f};
// AddButton compares with this value to choose the caption colour: a button in this colour gets
// dark text, others white.
constexpr Color kCloseColour{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kDark{0.05f, 0.05f, 0.05f, 1.0f};

Object& AddChild(Engine& engine, Object& parent, const std::string& name, const Place* place) {
  std::shared_ptr<Object> child = engine.CreateObject(name);
  child->SetParent(&parent);
  if (place) {
    auto* rect = child->AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = place->anchor;
    rect->pivot = place->pivot;
    rect->anchoredPosition = place->position;
    rect->sizeDelta = place->size;
  }
  return *child;
}

UiText& AddLabel(Engine& engine, Object& parent, const std::string& name, const Place* place,
                 const std::string& text, int fontSize, Color colour) {
  auto* label = AddChild(engine, parent, name, place).AddComponent<UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  return *label;
}

// A coloured button whose click calls a method of the overlay by name, as a designer's button would.
void AddButton(Engine& engine, Object& overlay, const std::string& name, const Place& place, Color colour,
               const std::string& method, const std::string& caption, int fontSize) {
  Object& button = AddChild(engine, overlay, name, &place);
  button.AddComponent<UiImage>()->color = colour;
  MethodBinding binding;
  binding.target = MakeRef(&overlay);
  // Both names must match the registered type name and the methods listed in Describe, or the
  // click finds nothing to call.
  binding.component = "TestAdOverlay";
  binding.method = method;
  button.AddComponent<UiButton>()->onClick.push_back(binding);
  AddLabel(engine, button, "Label", nullptr, caption, fontSize, colour == kCloseColour ? kDark : kWhite);
}

}  // namespace

void TestAdOverlay::Describe(TypeBuilder<TestAdOverlay>& t) {
  t.Field("title", &TestAdOverlay::title)
      .Field("detail", &TestAdOverlay::detail)
      .Field("open", &TestAdOverlay::open);
  t.Method("Close", &TestAdOverlay::Close).Method("Visit", &TestAdOverlay::Visit);
}

Object& TestAdOverlay::Open(Engine& engine, const std::string& title, const std::string& detail,
                            std::function<void()> onClose, std::function<void()> onVisit) {
  // The buttons refer to the component by name, so the type is registered here if that has not
  // happened yet.
  if (!engine.Types().Find<TestAdOverlay>()) engine.Types().Register<TestAdOverlay>("TestAdOverlay");
  std::shared_ptr<Object> root = engine.CreateObject("TestAdvertisement");
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* overlay = root->AddComponent<TestAdOverlay>();
  overlay->title = title;
  overlay->detail = detail;
  overlay->open = true;
  overlay->onClose_ = std::move(onClose);
  overlay->onVisit_ = std::move(onVisit);
  // Build copies title and detail into the labels, so the fields have to be set first.
  overlay->Build();
  return engine.AddToScene(engine.KeptScene(), root);
}

void TestAdOverlay::Build() {
  Engine& engine = GetEngine();
  Object& root = GetObject();
  // The backdrop fills the canvas and takes the pointer, so the game below counts every tap as on the UI.
  AddChild(engine, root, "Backdrop", nullptr).AddComponent<UiImage>()->color = kBackdrop;
  const Place titlePlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {1000.0f, 90.0f}};
  AddLabel(engine, root, "Title", &titlePlace, title, 64, kWhite);
  const Place detailPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {1000.0f, 60.0f}};
  // Kept so that SetDetail can change the text while a countdown runs; the title has no such
  // reference and stays as built.
  detailLabel_ = MakeRef(&AddLabel(engine, root, "Detail", &detailPlace, detail, 32, kWhite));
  const Place visitPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -120.0f}, {360.0f, 80.0f}};
  AddButton(engine, root, "VisitButton", visitPlace, kVisitColour, "Visit", "Visit advertiser", 30);
  const Place closePlace{{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}, {80.0f, 80.0f}};
  AddButton(engine, root, "CloseButton", closePlace, kCloseColour, "Close", "X", 44);
}

// The flag falls before the callback runs, so a second click does nothing. The function is moved
// into a local because removing the object may destroy the member while it is running.
void TestAdOverlay::Close() {
  if (!open) return;
  open = false;
  // The callback removes this object: nothing of it is touched afterwards.
  if (auto closed = std::move(onClose_)) closed();
}

// Leaves the ad open, so a further click runs the callback again.
void TestAdOverlay::Visit() {
  if (open && onVisit_) onVisit_();
}

// Updates the field as well as the label, so the two agree; before Build there is no label and
// only the field changes.
void TestAdOverlay::SetDetail(const std::string& text) {
  detail = text;
  if (UiText* label = detailLabel_.Get()) label->SetText(text);
}

}  // namespace lk
