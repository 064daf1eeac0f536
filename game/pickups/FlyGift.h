// A gift placed in a level: a player's shot or blast opens it once, and it reveals what it holds — an
// unlock icon (the kind becomes available for good and shooting waits for the icon's tap) or an item
// pickup. What it reveals is chosen by its own tag among the ten reveal objects of the level's manager.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class FlyGift : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FlyGift>& type);

  // Child of the "manager" object that holds the ten reveal objects.
  static constexpr int kRevealContainer = 4;

  // The reveal object's index in the container for a gift tag; -1 for any other tag.
  static int RevealIndex(const std::string& giftTag);
  // Projectile tags that open a gift.
  static bool OpensGift(const std::string& hitTag);

  void Start() override;
  void OnEnable() override;
  void OnContactEnter(lk::Object& other) override;

  // What the gift reveals when it opens.
  lk::Ref<lk::Object> GiftUnlock;
  // The level's object tagged "manager".
  lk::Ref<lk::Object> ManagerOnj;
  // Opened since last activated.
  bool isgift = false;

 private:
  void ChooseGiftUnlock();
  void Open();
  void SetSprites(bool enabled);
  // The wave member this gift belongs to: the nearest ancestor tagged "gift"; null when outside waves.
  lk::Object* GiftMember() const;

  bool chosen_ = false;
};

}  // namespace lanekeep
