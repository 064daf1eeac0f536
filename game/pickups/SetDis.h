// A self-hiding effect: when shown it plays its sound (while sound effects are on) and hides itself after
// 1 s.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class AudioSource;
}

namespace lanekeep {

class SetDis : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<SetDis>& type);

  // Seconds the effect shows.
  static constexpr float kShowSeconds = 1.0f;

  void OnEnable() override;
  // Hides the effect (delayed call).
  void SetDisObj();

  // The effect's sound; may be unset.
  lk::Ref<lk::AudioSource> ExMusic;
};

}  // namespace lanekeep
