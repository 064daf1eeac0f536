#include "game/menus/UIManaer.h"

#include <string>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

UIManaer* UIManaer::Instance = nullptr;

void UIManaer::Describe(lk::TypeBuilder<UIManaer>& type) {
  type.Field("flyText", &UIManaer::flyText)
      .Field("FlyText", &UIManaer::FlyText)
      .Field("rewardWatchAds", &UIManaer::rewardWatchAds)
      .Field("BuyAmmoObj", &UIManaer::BuyAmmoObj);
  type.Method("RewardWatchAdsDis", &UIManaer::RewardWatchAdsDis);
}

// The rest of the start-up (loading overlay, audio manager) is completed with the in-level buttons.
void UIManaer::Start() {
  Instance = this;
  if (!flyText) return;
  for (std::size_t i = 0; i < flyText->ChildCount(); ++i)
    FlyText.push_back(lk::MakeRef(flyText->Child(i)));
}

void UIManaer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManaer::RewardWatchAdsDis() {
  if (rewardWatchAds && rewardWatchAds->ActiveSelf()) rewardWatchAds->Hide();
}

void UIManaer::FlyTextGamePlay(glm::vec3 position, int value) {
  for (const lk::Ref<lk::Object>& ref : FlyText) {
    lk::Object* text = ref.Get();
    if (!text || text->ActiveSelf()) continue;
    text->GetTransform().SetPosition(position);
    if (auto* label = text->GetComponent<lk::UiText>()) label->SetText(std::to_string(value));
    text->Show();
    return;
  }
}

}  // namespace lanekeep
