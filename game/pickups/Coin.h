// An item pickup revealed by a gift: it drifts up while flying to its target, then adds the amount printed
// on its label to the kind's stored stock, shows the amount as a fly text and refreshes the count label.
#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
class UiText;
}  // namespace lk

namespace lanekeep {

class Coin : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Coin>& type);

  // The amount of a label: one leading sign or letter, then decimal digits (at most 9). Nothing for any
  // other text.
  static std::optional<int> ParseAmount(const std::string& label);

  void OnEnable() override;
  void Update() override;

  // The gift wave member that revealed this pickup; reported to the spawner when it pays. Set by the gift.
  void SetGiftMember(lk::Object* member);

  // Where it flies before paying.
  lk::Ref<lk::Object> target;
  // Flight speed toward target (units/s).
  float speed = 5.0f;
  // Upward drift along its own up direction (units/s).
  float y = 0.0f;
  // Arrived and done.
  bool ismove = false;
  // The amount text last read from the label.
  std::string countboom;

 private:
  void Pay();
  // The amount label: the first child of the third child.
  lk::UiText* AmountLabel() const;

  lk::Ref<lk::Object> giftMember_;
};

}  // namespace lanekeep
