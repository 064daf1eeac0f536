// An orthographic camera: which part of the world the window shows, and the conversions between screen
// pixels and world points. It looks along its object's forward axis (+z when unrotated), so nearer the
// camera means smaller z; its up axis is the screen's up.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/camera/Ray.h"

namespace lk {

class Engine;

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& t);

  // The main camera: the first live camera on an object tagged "MainCamera", else the first live camera,
  // in scene order; null when there is none.
  static Camera* Main(const Engine& engine);

  // The window area this camera draws into, in screen pixels: {x, y, width, height}. The whole window,
  // or the centred largest box of `aspect` when that is set.
  glm::vec4 Viewport() const;
  // Half the visible height in world units (the `orthographicSize` field; 5 when that is not positive).
  float HalfHeight() const;
  float HalfWidth() const;

  // The point seen at a screen pixel, on the plane z = 0 (on the camera's own plane when it looks
  // along that plane).
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;
  // The screen pixel where a world point shows; its depth along the view does not matter.
  glm::vec2 WorldToScreen(const glm::vec3& world) const;
  // The ray through a screen pixel: it starts on the near plane and runs along the view.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // Half the visible height (world units).
  float orthographicSize = 5.0f;
  // Drawing order among cameras: lower depths draw first.
  float depth = 0.0f;
  // The width-to-height ratio kept by letterboxing the view; 0 fills the whole window.
  float aspect = 0.0f;
  // Distance from the camera to its near plane (world units), where rays start.
  float nearClipPlane = 0.3f;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

  void Awake() override;
  // A live camera is on the engine's list of cameras, which is what Main looks through.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The point on the camera's own plane (through its position) seen at a screen pixel.
  glm::vec3 OnCameraPlane(glm::vec2 screen) const;
};

}  // namespace lk
