/*
 * Searches a scene's whole object tree for UIStartGame components and reports menu references,
 * level buttons, price labels and pip lists that are not set up as the menu needs.
 * CheckMenuContent walks the roots through Visit and runs four checks on each menu it meets. The
 * checks share nothing but the line list, so none depends on another having run. A scene without
 * the component gives no lines.
 */
#include "game/misc/ContentCheckerMenu.h"

#include <functional>
#include <variant>

#include "game/menus/UIStartGame.h"
#include "game/misc/ContentCheckReport.h"
#include "platform/MethodBinding.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

using U = UIStartGame;

using Lines = check::LineList;

// Visits an object before its children, in child order, and recurses once for each level of
// nesting.
void Visit(lk::Object& object, const std::function<void(lk::Object&)>& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Visit(*object.Child(i), visit);
}

// The panels and views the menu switches between and fills; the settings panel comes from the audio manager.
void CheckPanels(const U& menu, Lines& out) {
  // Each reference is reduced to whether it is set, so one table can hold them whatever they point
  // to. A new required reference needs only a row here.
  const struct {
    bool set;
    const char* field;
  } refs[] = {{static_cast<bool>(menu.StartGameObj), "StartGameObj"},
              {static_cast<bool>(menu.MenuGameObj), "MenuGameObj"},
              {static_cast<bool>(menu.ShopGameObj), "ShopGameObj"},
              {static_cast<bool>(menu.PanelLoader), "PanelLoader"},
              {static_cast<bool>(menu.Igslider), "Igslider"},
              {static_cast<bool>(menu.scrollMap), "scrollMap"},
              {static_cast<bool>(menu.CoinSum), "CoinSum"},
              {static_cast<bool>(menu.CoinSumMenu), "CoinSumMenu"},
              {static_cast<bool>(menu.WeaponsObj), "WeaponsObj"},
              {static_cast<bool>(menu.ExplosionObj), "ExplosionObj"},
              {static_cast<bool>(menu.FlyTextButton), "FlyTextButton"}};
  for (const auto& r : refs) {
    if (!r.set) out.Add(menu.GetObject(), std::string("UIStartGame.") + r.field, "not set");
  }
}

// A level button opens the level its own number label shows.
bool OpensOwnNumber(const lk::Object& button, const lk::Object* number) {
  // The match is by object identity, not by the digits shown: a button bound to a neighbour's
  // label fails even if both labels read the same. One matching handler is enough, and others on
  // the button are ignored.
  const auto* click = button.GetComponent<lk::UiButton>();
  // A missing UiButton gives the same answer as a wrong binding, so the caller reports both with
  // one message.
  if (!click) return false;
  for (const lk::MethodBinding& b : click->onClick) {
    // get_if gives null when the argument holds another kind of value, which is why `arg` is
    // tested before it is dereferenced.
    const lk::Object* const* arg = std::get_if<lk::Object*>(&b.arg);
    if (b.method == "OpenLevel" && arg && *arg == number) return true;
  }
  return false;
}

// Checks each button in the five groups by itself, then the total across them.
void CheckLevelButtons(const U& menu, Lines& out) {
  std::size_t count = 0;
  const lk::Ref<lk::Object>* groups[] = {&menu.TrasIGLevel1, &menu.TrasIGLevel2, &menu.TrasIGLevel3,
                                         &menu.TrasIGLevel4, &menu.TrasIGLevel5};
  for (std::size_t g = 0; g < std::size(groups); ++g) {
    const lk::Object* group = groups[g]->Get();
    if (!group) {
      // The index starts at 0 while the fields are numbered from 1. An unset group adds nothing to
      // the count, so the total at the end can be reported as well.
      out.Add(menu.GetObject(), "UIStartGame.TrasIGLevel" + std::to_string(g + 1), "not set");
      continue;
    }
    // `count` rises in the loop header, so a button left early by `continue` still counts; a
    // malformed button does not also show up as a missing one.
    for (std::size_t i = 0; i < group->ChildCount(); ++i, ++count) {
      const lk::Object& button = *group->Child(i);
      // Has to come before the child is fetched: index kNumberChild exists only when there are
      // more children than that.
      if (button.ChildCount() <= U::kNumberChild) {
        out.Add(button, "children",
                std::to_string(button.ChildCount()) +
                    " children; a level button needs the marker, a spare, the lock "
                    "and the number label (4)");
        continue;
      }
      const lk::Object* number = button.Child(U::kNumberChild);
      // A label without UiText does not end the checks, so the same button can also get the
      // onClick line.
      if (!number->GetComponent<lk::UiText>())
        out.Add(*number, "UiText", "child 3 of a level button must be its number label");
      if (!OpensOwnNumber(button, number))
        out.Add(button, "UiButton.onClick", "must call OpenLevel with its own number label (child 3)");
    }
  }
  if (count != static_cast<std::size_t>(U::kLevelCount))
    out.Add(menu.GetObject(), "TrasIGLevel1..5",
            std::to_string(count) + " level buttons, need " + std::to_string(U::kLevelCount));
}

// The prices the scene supplies: the unlocks, the packs and the first rung of every ladder.
void CheckPrices(const U& menu, Lines& out) {
  // The labels are held by reference, so the table copies none of them and is valid only while the
  // menu exists.
  const struct {
    const lk::Ref<lk::UiText>& label;
    const char* field;
  } prices[] = {{menu.UziUnlocText, "UziUnlocText"},       {menu.M16UnlocText, "M16UnlocText"},
                {menu.BoomUnlocText, "BoomUnlocText"},     {menu.FireUnlocText, "FireUnlocText"},
                {menu.TulanhUnlocText, "TulanhUnlocText"}, {menu.uziAmmoCoin, "uziAmmoCoin"},
                {menu.m16AmmoCoin, "m16AmmoCoin"},         {menu.boomAmmoCoin, "boomAmmoCoin"},
                {menu.fireAmmoCoin, "fireAmmoCoin"},       {menu.tulanhAmmoCoin, "tulanhAmmoCoin"},
                {menu.BigClipCoin, "BigClipCoin"},         {menu.ShotUpgradeCoin, "ShotUpgradeCoin"},
                {menu.uziUpgrade, "uziUpgrade"},           {menu.m16Upgrade, "m16Upgrade"},
                {menu.boomUpgrade, "boomUpgrade"},         {menu.fireUpgrade, "fireUpgrade"},
                {menu.tulanhUpgrade, "tulanhUpgrade"}};
  for (const auto& p : prices) {
    const std::string field = std::string("UIStartGame.") + p.field;
    // An unset label is reported on the menu, as there is no label object to name. Bad text is
    // reported on the label itself, with the menu field in the message to lead back.
    if (!p.label) {
      out.Add(menu.GetObject(), field, "not set");
      continue;
    }
    int value = 0;
    // The value counts only once the text has parsed; "0" parses but is turned down, since a price
    // must be above zero.
    if (!U::ParseWhole(p.label->Text(), value) || value <= 0)
      out.Add(p.label->GetObject(), "UiText.text",
              "\"" + p.label->Text() + "\" is not a positive price (" + field + ")");
  }
}

// Each pip list has its backing (child 0) and a pip for every level up to the line's top.
void CheckPips(const U& menu, Lines& out) {
  // `top` is the highest upgrade level of the line, one constant for the three guns and another
  // for the three items.
  const struct {
    const lk::Ref<lk::Object>& parent;
    const char* field;
    int top;
  } lists[] = {{menu.TrasIGShotgun, "TrasIGShotgun", U::kGunUpgradeTop},
               {menu.TrasIgUzi, "TrasIgUzi", U::kGunUpgradeTop},
               {menu.TrasIgM16, "TrasIgM16", U::kGunUpgradeTop},
               {menu.TrasIgBoom, "TrasIgBoom", U::kItemUpgradeTop},
               {menu.TrasIgFire, "TrasIgFire", U::kItemUpgradeTop},
               {menu.TrasIgTulanh, "TrasIgTulanh", U::kItemUpgradeTop}};
  // The backing takes child 0, so a list needs top + 1 children: a top of 5 would ask for 6. Extra
  // children are accepted.
  for (const auto& l : lists) {
    if (!l.parent) {
      out.Add(menu.GetObject(), std::string("UIStartGame.") + l.field, "not set");
    } else if (l.parent->ChildCount() < static_cast<std::size_t>(l.top) + 1) {
      out.Add(*l.parent, "children",
              std::to_string(l.parent->ChildCount()) + " children; needs the backing and " +
                  std::to_string(l.top) + " pips");
    }
  }
}

}  // namespace

std::vector<std::string> CheckMenuContent(const lk::Scene& scene) {
  Lines out;
  for (const auto& root : scene.Roots()) {
    // Runs on every object, so if a scene held two menus, each would be checked in full.
    Visit(*root, [&](lk::Object& object) {
      if (const U* menu = object.GetComponent<U>()) {
        CheckPanels(*menu, out);
        CheckLevelButtons(*menu, out);
        CheckPrices(*menu, out);
        CheckPips(*menu, out);
      }
    });
  }
  return out.Take();
}

}  // namespace lanekeep
