/*
 * Binds the sprite's five fields to the names used for them and registers the type as "Sprite".
 */
#include "platform/render/Sprite.h"

namespace lk {

void Sprite::Describe(TypeBuilder<Sprite>& t) {
  t.Field("image", &Sprite::image).Field("color", &Sprite::color);
  t.Field("flipX", &Sprite::flipX).Field("flipY", &Sprite::flipY).Field("order", &Sprite::order);
}

void RegisterRenderTypes(TypeRegistry& types) {
  types.Register<Sprite>("Sprite");
}

}  // namespace lk
