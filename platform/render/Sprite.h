// A sprite in the world: an image drawn at its object's position, tinted, in depth order (farther first).
// Disabling the component or hiding the object hides it.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/anim/SpriteHolder.h"
#include "platform/anim/Tintable.h"

namespace lk {

class Sprite : public Component, public Tintable, public SpriteHolder {
 public:
  static void Describe(TypeBuilder<Sprite>& t);

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
  void SetSpriteName(const std::string& name) override { image = name; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // The image's asset name (a sprite of assets/art); empty draws nothing.
  std::string image;
  // Tint and opacity, each 0..1.
  Color color = kWhite;
  bool flipX = false;
  bool flipY = false;
  // Draw order among sprites at the same depth: higher draws later (in front).
  int order = 0;
};

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace lk
