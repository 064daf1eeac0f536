// An intro target of the tutorial level: a hit by a shot or the bomb counts toward the three hits that
// start the first wave, and the target goes away. Fire and freezer blasts do not count.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class IntroLv1 : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<IntroLv1>& type);

  void OnContactEnter(lk::Object& other) override;
};

}  // namespace lanekeep
