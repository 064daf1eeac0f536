// The item UFO's spawner: every so often it brings its first child, the item UFO, in at the entry point,
// unless the UFO is still flying; once the level has ended it hides itself and the UFO with it.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class SetUFO : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<SetUFO>& type);

  // Seconds of game time before the first UFO, and between later ones.
  static constexpr float kFirstDelay = 10.0f;
  static constexpr float kPeriod = 25.0f;

  void Start() override;

  // One spawn step (a repeating delayed call).
  void Set();

  // Where the UFO enters.
  lk::Ref<lk::Object> PoStart;
};

}  // namespace lanekeep
