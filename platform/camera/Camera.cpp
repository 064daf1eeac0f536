/*
 * Converts between window pixels and world points for an orthographic view, and picks the main
 * camera. Viewport gives the box drawn into, HalfHeight and HalfWidth give the world extent shown
 * in it, and the conversions scale between the two. ScreenToWorld and ScreenPointToRay both start
 * from OnCameraPlane. Main searches the engine's camera list, which OnEnable and OnDisable keep up
 * to date.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/SceneOrder.h"
#include "platform/camera/Plane.h"
#include "platform/camera/Screen.h"

namespace lk {

namespace {
constexpr float kDefaultHalfHeight = 5.0f;
constexpr const char* kMainCameraTag = "MainCamera";

// Where a component stands among its object's components.
std::size_t IndexOn(const Component& component) {
  const auto& all = component.GetObject().Components();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &component) return i;
  return all.size();
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize).Field("depth", &Camera::depth);
  t.Field("aspect", &Camera::aspect).Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(const Engine& engine) {
  // Only the live cameras are looked at, not every object of the scenes: the main camera is asked for
  // several times a frame (pointer positions, aiming, drawing).
  const std::vector<Component*>& live = engine.Enlisted(typeid(Camera));
  const auto usable = [](const Component* c) { return c->IsLive() && c->GetObject().ActiveInHierarchy(); };
  // With one camera neither tag nor order matters, so the scene order keys are not built.
  if (live.size() == 1) return usable(live.front()) ? static_cast<Camera*>(live.front()) : nullptr;
  // Several cameras: the first in scene order wins, a tagged one before any other.
  SceneOrderKeys keys(engine);
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (Component* c : live) {
    if (!usable(c)) continue;
    auto* camera = static_cast<Camera*>(c);
    // Two cameras on one object cannot be told apart by their object's key, so their places among
    // its components decide. A null rival loses, which lets the first candidate fill an empty
    // slot.
    const auto earlier = [&keys, camera](const Camera* other) {
      if (!other) return true;
      if (&other->GetObject() == &camera->GetObject()) return IndexOn(*camera) < IndexOn(*other);
      return keys.Of(camera->GetObject()) < keys.Of(other->GetObject());
    };
    // Both minimums are kept in one pass, so the order in which cameras were enlisted does not
    // affect the result.
    if (earlier(first)) first = camera;
    if (camera->GetObject().Tag() == kMainCameraTag && earlier(tagged)) tagged = camera;
  }
  return tagged ? tagged : first;
}

void Camera::OnEnable() {
  GetEngine().Enlist(typeid(Camera), *this);
}

void Camera::OnDisable() {
  GetEngine().Delist(typeid(Camera), *this);
}

void Camera::Awake() {
  // Negated so that NaN is reported too. The field keeps its value; HalfHeight puts in the 5 each
  // time it is asked.
  if (!(orthographicSize > 0.0f)) {
    GetEngine().GetLog().Warning(GetObject().Path() + ": Camera.orthographicSize must be above 0; using 5");
  }
}

glm::vec4 Camera::Viewport() const {
  const glm::vec2 size = Screen::SizeOf(GetEngine());
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) return {0.0f, 0.0f, size.x, size.y};
  // In a 1280 by 720 window an aspect of 2 gives a width of 1280 and a height of 640, with bars of
  // 40 above and below; 4:3 gives 960 by 720, with bars of 160 at the sides.
  const float width = std::min(size.x, size.y * aspect);
  const float height = width / aspect;
  return {(size.x - width) * 0.5f, (size.y - height) * 0.5f, width, height};
}

float Camera::HalfHeight() const {
  return orthographicSize > 0.0f && std::isfinite(orthographicSize) ? orthographicSize : kDefaultHalfHeight;
}

float Camera::HalfWidth() const {
  const glm::vec4 view = Viewport();
  return HalfHeight() * view.z / view.w;
}

glm::vec3 Camera::OnCameraPlane(glm::vec2 screen) const {
  const glm::vec4 view = Viewport();
  // -1 .. 1 across the viewport, y up.
  const float nx = (screen.x - view.x) / view.z * 2.0f - 1.0f;
  // Flipped because screen y grows downward: with a 720 pixel viewport at the top, y = 0 gives 1
  // and y = 540 gives -0.5.
  const float ny = 1.0f - (screen.y - view.y) / view.w * 2.0f;
  const Transform& t = GetTransform();
  // Nothing is clamped, so a pixel outside the viewport gives a point beyond the visible area.
  return t.Position() + t.Right() * (nx * HalfWidth()) + t.Up() * (ny * HalfHeight());
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 forward = GetTransform().Forward();
  return Ray{OnCameraPlane(screen) + forward * nearClipPlane, forward};
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 screen) const {
  const glm::vec3 forward = GetTransform().Forward();
  const Ray ray{OnCameraPlane(screen), forward};
  // Both directions count: a camera may sit on either side of the z = 0 plane.
  const float along = forward.z;
  // The view runs almost along z = 0, where the division below would blow up.
  if (std::abs(along) < 1e-7f) return ray.origin;
  // Solves origin.z + s * along = 0 for s: a camera at z = -10 looking along +z gets s = 10, and
  // one at z = 10 gets -10, a point behind it.
  return ray.GetPoint(-ray.origin.z / along);
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world) const {
  const glm::vec4 view = Viewport();
  const Transform& t = GetTransform();
  const glm::vec3 d = world - t.Position();
  const float nx = glm::dot(d, t.Right()) / HalfWidth();
  const float ny = glm::dot(d, t.Up()) / HalfHeight();
  // The inverse of OnCameraPlane: the camera's own position gives nx = ny = 0, the centre of the
  // viewport.
  return {view.x + (nx + 1.0f) * 0.5f * view.z, view.y + (1.0f - ny) * 0.5f * view.w};
}

}  // namespace lk
