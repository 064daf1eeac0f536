// An object whose children are eyes: every 8 s (the first time at once) it hides them all and shows a random
// few. The last eye is never drawn, and draws may repeat.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class Eye : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Eye>& type);

  // Seconds between blinks, and the end of the range [0, end) of eyes drawn per blink.
  static constexpr float kBlinkPeriod = 8.0f;
  static constexpr int kEndDraws = 5;

  void Start() override;

  // Hides every eye, then draws indexcounteye eyes and shows them.
  void SetEye();

  std::vector<lk::Ref<lk::Object>> EyeSum;  // the eyes, filled at start
  int index = 0;                            // the last eye drawn
  int indexcounteye = 0;                    // how many draws the last SetEye made
};

}  // namespace lanekeep
