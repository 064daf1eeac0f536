// A contact area: a box or circle on its object that touches other areas (contact enter for the scripts of
// both objects), answers pointer queries, and, when solid, stops physics bodies. It follows its object's
// world transform; its sizes are in world units before the object's scale.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace lk {

class PhysicsWorld;

enum class AreaShape { Box, Circle };

// Scene files name the shape "box" or "circle"; anything else is refused at load with the field named.
template <>
struct FieldCodec<AreaShape> {
  static const char* Kind() { return "shape (\"box\" or \"circle\")"; }
  static bool Read(const nlohmann::json& j, AreaShape& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(AreaShape v) { return v == AreaShape::Box ? "box" : "circle"; }
  static void Copy(AreaShape from, AreaShape& to, const CopyRemap&) { to = from; }
};

class ContactArea : public Component {
 public:
  static void Describe(TypeBuilder<ContactArea>& t);

  ContactArea() = default;
  ~ContactArea() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  AreaShape shape = AreaShape::Box;
  // Full width and height of a box (world units before scale).
  glm::vec2 size{1.0f, 1.0f};
  // Radius of a circle (world units before scale; the larger of the x and y scales applies).
  float radius = 0.5f;
  // Centre of the shape from the object's origin (world units before scale, in the object's own axes).
  glm::vec2 offset{0.0f, 0.0f};
  // A trigger only reports contacts; a solid area also stops physics bodies.
  bool isTrigger = true;

 private:
  friend class PhysicsWorld;
  // The world this area is registered with; cleared when the world goes first.
  PhysicsWorld* world_ = nullptr;
};

}  // namespace lk
