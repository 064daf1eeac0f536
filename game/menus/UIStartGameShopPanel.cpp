// The shop panel's side of the menu controller: the fields and bound methods a scene gives the shop, the
// pools and pip lists it collects at start, the floating price texts and the two tabs. The lines, their
// looks and the purchases are in UIStartGameShop.cpp.
#include "game/menus/MenuObjects.h"
#include "game/menus/UIStartGame.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

using U = UIStartGame;
using menu::HideObject;
using menu::ShowObject;

}  // namespace

void UIStartGame::DescribeShop(lk::TypeBuilder<UIStartGame>& type) {
  type.Field("TrasIGShotgun", &U::TrasIGShotgun)
      .Field("IgShotgun", &U::IgShotgun)
      .Field("TrasIgUzi", &U::TrasIgUzi)
      .Field("IgUzi", &U::IgUzi)
      .Field("TrasIgM16", &U::TrasIgM16)
      .Field("IgM16", &U::IgM16)
      .Field("TrasIgBoom", &U::TrasIgBoom)
      .Field("IgBoom", &U::IgBoom)
      .Field("TrasIgFire", &U::TrasIgFire)
      .Field("IgFire", &U::IgFire)
      .Field("TrasIgTulanh", &U::TrasIgTulanh)
      .Field("IgTulanh", &U::IgTulanh)
      .Field("FlyTextButton", &U::FlyTextButton)
      .Field("SumFlyText", &U::SumFlyText)
      .Field("WeaponsObj", &U::WeaponsObj)
      .Field("ExplosionObj", &U::ExplosionObj)
      .Field("XanhWeapons", &U::XanhWeapons)
      .Field("XamWeapons", &U::XamWeapons)
      .Field("XanhExplosion", &U::XanhExplosion)
      .Field("XamExplosion", &U::XamExplosion)
      .Field("BigClipText", &U::BigClipText)
      .Field("BigClipCoin", &U::BigClipCoin)
      .Field("ShotUpgradeCoin", &U::ShotUpgradeCoin)
      .Field("XanhShotGunClip", &U::XanhShotGunClip)
      .Field("XamShotGunClip", &U::XamShotGunClip)
      .Field("XanhShotGunUpgrade", &U::XanhShotGunUpgrade)
      .Field("XamShotGunUpgrade", &U::XamShotGunUpgrade)
      .Field("uziAmmoText", &U::uziAmmoText)
      .Field("uziAmmoCoin", &U::uziAmmoCoin)
      .Field("uziUpgrade", &U::uziUpgrade)
      .Field("XanhUziAmmom", &U::XanhUziAmmom)
      .Field("XamUziAmmo", &U::XamUziAmmo)
      .Field("XanhUziUpgrade", &U::XanhUziUpgrade)
      .Field("XamUziUpgrade", &U::XamUziUpgrade)
      .Field("m16AmmoText", &U::m16AmmoText)
      .Field("m16AmmoCoin", &U::m16AmmoCoin)
      .Field("m16Upgrade", &U::m16Upgrade)
      .Field("XanhM16Ammom", &U::XanhM16Ammom)
      .Field("XamM16Ammo", &U::XamM16Ammo)
      .Field("XanhM16Upgrade", &U::XanhM16Upgrade)
      .Field("XamM16Upgrade", &U::XamM16Upgrade)
      .Field("boomAmmoText", &U::boomAmmoText)
      .Field("boomAmmoCoin", &U::boomAmmoCoin)
      .Field("boomUpgrade", &U::boomUpgrade)
      .Field("XanhBoomAmmom", &U::XanhBoomAmmom)
      .Field("XamBoomAmmo", &U::XamBoomAmmo)
      .Field("XanhBoomUpgrade", &U::XanhBoomUpgrade)
      .Field("XamBoomUpgrade", &U::XamBoomUpgrade)
      .Field("fireAmmoText", &U::fireAmmoText)
      .Field("fireAmmoCoin", &U::fireAmmoCoin)
      .Field("fireUpgrade", &U::fireUpgrade)
      .Field("XanhFireAmmom", &U::XanhFireAmmom)
      .Field("XamFireAmmo", &U::XamFireAmmo)
      .Field("XanhFireUpgrade", &U::XanhFireUpgrade)
      .Field("XamFireUpgrade", &U::XamFireUpgrade)
      .Field("tulanhAmmoText", &U::tulanhAmmoText)
      .Field("tulanhAmmoCoin", &U::tulanhAmmoCoin)
      .Field("tulanhUpgrade", &U::tulanhUpgrade)
      .Field("XanhTulanhAmmom", &U::XanhTulanhAmmom)
      .Field("XamTulanhAmmo", &U::XamTulanhAmmo)
      .Field("XanhTulanhUpgrade", &U::XanhTulanhUpgrade)
      .Field("XamTulanhUpgrade", &U::XamTulanhUpgrade)
      .Field("UziUnlocknow", &U::UziUnlocknow)
      .Field("UziUnlocText", &U::UziUnlocText)
      .Field("M16Unlocknow", &U::M16Unlocknow)
      .Field("M16UnlocText", &U::M16UnlocText)
      .Field("BoomUnlocknow", &U::BoomUnlocknow)
      .Field("BoomUnlocText", &U::BoomUnlocText)
      .Field("FireUnlocknow", &U::FireUnlocknow)
      .Field("FireUnlocText", &U::FireUnlocText)
      .Field("TulanhUnlocknow", &U::TulanhUnlocknow)
      .Field("TulanhUnlocText", &U::TulanhUnlocText)
      .Field("indexbuy", &U::indexbuy);
  type.Method("BigClip", &U::BigClip)
      .Method("UpgradeDame", &U::UpgradeDame)
      .Method("UziUpgrade", &U::UziUpgrade)
      .Method("M16Upgrade", &U::M16Upgrade)
      .Method("BoomUpgrade", &U::BoomUpgrade)
      .Method("FireUpgrade", &U::FireUpgrade)
      .Method("TulanhUpgrade", &U::TulanhUpgrade)
      .Method("BuyAmmoUzi", &U::BuyAmmoUzi)
      .Method("BuyAmmoM16", &U::BuyAmmoM16)
      .Method("BuyAmmoBoom", &U::BuyAmmoBoom)
      .Method("BuyAmmoFire", &U::BuyAmmoFire)
      .Method("BuyAmmoTulanh", &U::BuyAmmoTulanh)
      .Method("UziUnlock", &U::UziUnlock)
      .Method("M16Unlock", &U::M16Unlock)
      .Method("BoomUnlock", &U::BoomUnlock)
      .Method("FireUnlock", &U::FireUnlock)
      .Method("TulanhUnlock", &U::TulanhUnlock)
      .Method("StoreWeapons", &U::StoreWeapons)
      .Method("StoreExplosion", &U::StoreExplosion)
      .Method("SetCoinSum", &U::SetCoinSum)
      .Method("SetMaxBigClip", &U::SetMaxBigClip)
      .Method("ShotgunUpgrade", &U::ShotgunUpgrade)
      .Method("SetUziUpgrade", &U::SetUziUpgrade)
      .Method("SetM16Upgrade", &U::SetM16Upgrade)
      .Method("SetBoomUpgrade", &U::SetBoomUpgrade)
      .Method("SetFireUpgrade", &U::SetFireUpgrade)
      .Method("SetTulanhUpgrade", &U::SetTulanhUpgrade)
      .Method("SetUziAmmo", &U::SetUziAmmo)
      .Method("SetM16Ammo", &U::SetM16Ammo)
      .Method("SetBoomAmmo", &U::SetBoomAmmo)
      .Method("SetFireAmmo", &U::SetFireAmmo)
      .Method("SetTulanhAmmo", &U::SetTulanhAmmo);
}

// The floating price texts are every child of their pool; each pip list is children 1 .. end of its
// object (child 0 is the pips' backing, not a pip).
void UIStartGame::SetUpShop() {
  if (const lk::Object* pool = FlyTextButton.Get()) {
    for (std::size_t i = 0; i < pool->ChildCount(); ++i)
      SumFlyText.push_back(lk::MakeRef(pool->Child(i)));
  }
  const struct {
    const lk::Ref<lk::Object>& parent;
    std::vector<lk::Ref<lk::Object>>& pips;
  } lists[] = {{TrasIGShotgun, IgShotgun}, {TrasIgUzi, IgUzi},   {TrasIgM16, IgM16},
               {TrasIgBoom, IgBoom},       {TrasIgFire, IgFire}, {TrasIgTulanh, IgTulanh}};
  for (const auto& list : lists) {
    if (const lk::Object* parent = list.parent.Get()) {
      for (std::size_t i = 1; i < parent->ChildCount(); ++i)
        list.pips.push_back(lk::MakeRef(parent->Child(i)));
    }
  }
}

// --- Floating price texts ---

// The pool is used in turn: a text still rising is taken again when its turn comes round. It shows at the
// world point under the pointer, at its own depth.
void UIStartGame::FlyText(lk::UiText* label) {
  if (SumFlyText.empty() || !label) return;
  if (indexbuy < 0 || static_cast<std::size_t>(indexbuy) >= SumFlyText.size()) indexbuy = 0;
  lk::Object* fly = SumFlyText[static_cast<std::size_t>(indexbuy)].Get();
  if (fly) {
    if (auto* text = fly->GetComponent<lk::UiText>()) text->SetText("-" + label->Text());
    if (const lk::Input* input = GetEngine().GetService<lk::Input>())
      PlaceAtScreenPoint(*fly, input->PointerPosition());
    fly->Show();
  }
  indexbuy += 1;
  if (static_cast<std::size_t>(indexbuy) >= SumFlyText.size()) indexbuy = 0;
}

// The text's centre goes to the canvas point under the screen point: on a world canvas that is the world
// point the main camera shows there, at the canvas's own depth.
void UIStartGame::PlaceAtScreenPoint(lk::Object& text, glm::vec2 screen) {
  const lk::Canvas* canvas = lk::UiLayout::CanvasOf(text);
  if (!canvas || !text.Parent()) return;
  const glm::vec2 wanted = canvas->ScreenToCanvas(screen);
  lk::UiLayout layout;
  const glm::vec2 now = layout.Of(text).rect.Center();
  const glm::vec2 parentScale = layout.Of(*text.Parent()).scale;
  if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
  lk::Transform& transform = text.GetTransform();
  glm::vec3 local = transform.LocalPosition();
  local.x += (wanted.x - now.x) / parentScale.x;
  local.y += (wanted.y - now.y) / parentScale.y;
  transform.SetLocalPosition(local);
}

// --- Tabs ---

// The chosen tab's panel shows and its button looks chosen (its green look), the other's greyed.
void UIStartGame::StoreWeapons() {
  if (WeaponsObj && WeaponsObj->ActiveSelf()) return;
  ShowTab(true);
}

void UIStartGame::StoreExplosion() {
  if (ExplosionObj && ExplosionObj->ActiveSelf()) return;
  ShowTab(false);
}

void UIStartGame::ShowTab(bool weapons) {
  const auto show = [](const lk::Ref<lk::Object>& object, bool shown) {
    shown ? ShowObject(object.Get()) : HideObject(object.Get());
  };
  show(WeaponsObj, weapons);
  show(ExplosionObj, !weapons);
  SetCoinSum();
  show(XanhWeapons, weapons);
  show(XamWeapons, !weapons);
  show(XanhExplosion, !weapons);
  show(XamExplosion, weapons);
}

}  // namespace lanekeep
