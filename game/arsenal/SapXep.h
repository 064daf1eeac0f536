// A script that level scenes carry with a list of bullets; its sorting operation has no behaviour, and its
// fields are kept so that scene files naming them still load.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class SapXep : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<SapXep>& type);

  // Does nothing; bound by name in scenes.
  void SapXepBullet();

  std::vector<lk::Ref<lk::Object>> Bullet;
  lk::Ref<lk::Object> Bullet2;
};

}  // namespace lanekeep
