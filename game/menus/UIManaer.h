// The in-level buttons and overlays: pause, replay, next level, back to the menu, the end panel's reward
// offer and the flying numbers shown when coins are paid.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class UIManaer : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<UIManaer>& type);

  // The in-level user interface of the level that started last; null when none is alive.
  static UIManaer* Instance;

  void Start() override;
  void OnDestroy() override;

  // Hides the reward offer of the end panel (the reward has been doubled).
  void RewardWatchAdsDis();
  // Shows a floating number at a world position, on the first free object of the fly text pool; nothing
  // when every one is in use.
  void FlyTextGamePlay(glm::vec3 position, int value);

  // Parent of the fly text pool; its children fill FlyText at start.
  lk::Ref<lk::Object> flyText;
  std::vector<lk::Ref<lk::Object>> FlyText;
  // The reward offer of the end panel.
  lk::Ref<lk::Object> rewardWatchAds;
  // The buy-ammunition overlay; the weapon controller shows it when an automatic gun runs dry.
  lk::Ref<lk::Object> BuyAmmoObj;
};

}  // namespace lanekeep
