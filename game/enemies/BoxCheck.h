// An invisible trigger box: every enemy that enters it stops where it is (its speed becomes its saved speed,
// which is 0), still counted as walking.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class BoxCheck : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<BoxCheck>& type);

  void OnContactEnter(lk::Object& other) override;
};

}  // namespace lanekeep
