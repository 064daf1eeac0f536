// What a component implements so that animation clips can swap its image: the "sprite" track of a clip
// sets the sprite name of the first component of the target object that is a SpriteHolder (a sprite, a UI
// image). The clip sets the name again every frame it plays, so setting the current name must be cheap.
#pragma once

#include <string>

namespace lk {

class SpriteHolder {
 public:
  virtual ~SpriteHolder() = default;
  // A sprite by its asset name, as scene files name sprites.
  virtual void SetSpriteName(const std::string& name) = 0;
};

}  // namespace lk
