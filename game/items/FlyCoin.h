// The balloon's spawner: every so often it sends its first child, the balloon, off from a random entry
// point, unless the balloon is still on its way.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class FlyCoin : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FlyCoin>& type);

  // Seconds of game time before the first balloon, and between later ones.
  static constexpr float kFirstDelay = 40.0f;
  static constexpr float kPeriod = 50.0f;

  void Start() override;

  // One spawn step (a repeating delayed call).
  void FlyBalloon();

  // Entry points; every one can be drawn.
  std::vector<lk::Ref<lk::Object>> SumPoint;
  // The entry point last drawn.
  int index = 0;
};

}  // namespace lanekeep
