/*
 * Reads shape names, lists the area's fields for the type registry and ties the area's life to the
 * physics world. Enabling activates it there, disabling deactivates it, and destruction makes the
 * world forget it.
 */
#include "platform/physics/ContactArea.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk {

bool FieldCodec<AreaShape>::Read(const nlohmann::json& j, AreaShape& v, FieldLoadContext&,
                                 std::string& error) {
  if (j == "box") {
    v = AreaShape::Box;
  } else if (j == "circle") {
    v = AreaShape::Circle;
  } else {
    error = "expected \"box\" or \"circle\", got " + j.dump();
    return false;
  }
  return true;
}

void ContactArea::Describe(TypeBuilder<ContactArea>& t) {
  t.Field("shape", &ContactArea::shape)
      .Field("size", &ContactArea::size)
      .Field("radius", &ContactArea::radius)
      .Field("offset", &ContactArea::offset)
      .Field("isTrigger", &ContactArea::isTrigger);
}

ContactArea::~ContactArea() {
  if (world_) world_->Forget(*this);
}

void ContactArea::OnEnable() {
  // Looked up once and kept. Without a physics world the pointer stays null, and the next enable
  // looks again.
  if (!world_) world_ = GetEngine().GetService<PhysicsWorld>();
  if (world_) world_->Activate(*this);
}

void ContactArea::OnDisable() {
  if (world_) world_->Deactivate(*this);
}

void ContactArea::OnDestroy() {
  if (world_) world_->Forget(*this);
}

}  // namespace lk
