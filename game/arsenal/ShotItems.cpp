// The weapon controller's items: arming an item while its button is held, its drag icon following the
// pointer, and the throw on release.
#include <algorithm>
#include <iterator>

#include "game/arsenal/Shot.h"
#include "game/arsenal/ThrowSimulation.h"
#include "game/items/ManagerItem.h"
#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"

namespace lanekeep {

void Shot::MoveDragIcons() {
  glm::vec3 world{0.0f};
  const bool havePointer = PointerWorld(world);
  for (const ItemFields& item : kItems) {
    lk::Object* icon = (this->*item.dragIcon).Get();
    if (!icon) continue;
    if (!(this->*item.armed)) {
      if (icon->ActiveSelf()) icon->SetActive(false);
      continue;
    }
    if (!icon->ActiveSelf()) icon->SetActive(true);
    if (havePointer) icon->GetTransform().SetPosition(world);
  }
}

bool Shot::AnyItemArmed() const {
  return std::any_of(std::begin(kItems), std::end(kItems),
                     [this](const ItemFields& item) { return this->*item.armed; });
}

void Shot::Clickdown(int index) {
  const ItemFields* item = ItemOf(index);
  if (!item) return;
  this->*item->held = true;
  const lk::Settings* settings = GetEngine().GetSettings();
  if (settings && settings->Read(item->stockKey) > 0) this->*item->armed = true;
}

// An item armed on the press may have lost its stock while the button was held (a UFO takes the stock);
// then nothing is thrown and the stock is not driven below zero.
void Shot::Clickup(int index) {
  const ItemFields* item = ItemOf(index);
  if (!item) return;
  bool& held = this->*item->held;
  bool& armed = this->*item->armed;
  lk::Settings* settings = GetEngine().GetSettings();
  if (armed && settings) {
    const int stock = settings->Read(item->stockKey);
    if (stock > 0) {
      if (index == kItemBoom && settings->Read(keys::kBantay) == 1 && ManagerItem::Instance)
        ManagerItem::Instance->BantayIntroDis();
      if (ThrowSimulation::Instance) ThrowSimulation::Instance->Call(PointerWorldPoint(), index);
      settings->Write(item->stockKey, stock - 1);
      settings->Save();
      if (ManagerItem* stockShown = ManagerItem::Instance) (stockShown->*item->refresh)();
    }
  }
  armed = false;
  held = false;
}

}  // namespace lanekeep
