#include "game/misc/MenuAutoPlayer.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "game/level/ManagerScore.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIStartGame.h"
#include "game/misc/AutoPlayer.h"
#include "platform/Engine.h"
#include "platform/MethodBinding.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/ads/TestAdOverlay.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

// Frames between two taps, so that every panel switch and animation has shown before the next look.
constexpr std::uint64_t kSettleFrames = 20;

void VisitObjects(const lk::Engine& engine, const std::function<bool(const lk::Object&)>& visit) {
  bool done = false;
  engine.ForEachObject([&](lk::Object& o) {
    if (!done) done = visit(o);
  });
}

// The simulated network's overlay is a root of the kept scene: looking there is cheap enough for every
// frame, where a walk over every object is not.
bool AdShowing(const lk::Engine& engine) {
  const lk::Scene* kept = engine.KeptSceneIfAny();
  if (!kept) return false;
  return std::any_of(kept->Roots().begin(), kept->Roots().end(), [](const std::shared_ptr<lk::Object>& root) {
    const auto* overlay = root->GetComponent<lk::TestAdOverlay>();
    return overlay && overlay->open && root->ActiveInHierarchy();
  });
}

bool CallsMethod(const lk::Object& o, const std::string& method) {
  const auto* button = o.GetComponent<lk::UiButton>();
  if (!button) return false;
  return std::any_of(button->onClick.begin(), button->onClick.end(),
                     [&](const lk::MethodBinding& b) { return b.method == method; });
}

}  // namespace

MenuAutoPlayer::MenuAutoPlayer(lk::Engine& engine, lk::Input& input, const lk::UiSystem& ui,
                               std::vector<std::string> purchases)
    : engine_(engine), input_(input), ui_(ui), purchases_(std::move(purchases)), steps_(input) {
  endOfFrameHook_ = engine_.AddPhaseHook(lk::Phase::EndOfFrame, [this] { EndOfFrame(); });
}

MenuAutoPlayer::~MenuAutoPlayer() = default;

void MenuAutoPlayer::EndOfFrame() {
  frame_ = engine_.GetTime().frameCount;
  const bool pushed = steps_.PushDue(frame_);
  if (pushed || !steps_.Empty() || stopped_ || frame_ < waitUntil_) return;
  // A stand-in advertisement covers everything below it: close it, as a player would.
  if (AdShowing(engine_) && TapControl("Close")) return;
  if (UIStartGame* menu = UIStartGame::Current(); menu && menu->IsLive()) {
    level_.reset();
    levelScene_ = nullptr;
    InMenu();
  } else if (const lk::Scene* scene = engine_.ActiveScene()) {
    InLevel(*scene);
  }
}

void MenuAutoPlayer::InMenu() {
  const UIStartGame& menu = *UIStartGame::Current();
  if (menu.PanelLoader && menu.PanelLoader->ActiveInHierarchy()) return;  // a level is loading
  if (BeforeLevel()) return;
  if (Finished()) {
    stopped_ = true;
    return;
  }
  const lk::Settings* settings = engine_.GetSettings();
  const int next = std::min(settings ? settings->Read(keys::kOpenLevel) + 1 : 1, UIStartGame::kLevelCount);
  if (tappedLevel_ == next && frame_ > tappedAt_ + kLoadPatienceFrames) {
    // The tap was taken but no level came: its scene is not built yet.
    stopped_ = true;
    return;
  }
  if (!menu.MenuGameObj || !menu.MenuGameObj->ActiveInHierarchy()) {
    TapControl("MenuGame");
    return;
  }
  const lk::Object* button = LevelButton(next);
  if (!button) {
    stopped_ = true;
    return;
  }
  glm::vec2 screen{0.0f};
  if (AutoPlayer::PressPoint(*button, ui_, screen)) {
    if (tappedLevel_ == next) return;  // already tapped: waiting for the load
    Tap(screen);
    tappedLevel_ = next;
    tappedAt_ = frame_;
    ++levelsOpened_;
    return;
  }
  // Out of view: step the map towards it.
  const lk::Object* view = menu.scrollMap ? &menu.scrollMap->GetObject() : nullptr;
  if (!view) {
    stopped_ = true;
    return;
  }
  lk::UiLayout layout;
  const float x = layout.Of(*button).rect.Center().x;
  const float viewX = layout.Of(*view).rect.Center().x;
  TapControl(x > viewX ? "UpMenu" : "DownMenu");
  waitUntil_ = frame_ + kSettleFrames * 2;
}

// Taps the next named purchase; one whose button cannot be reached (an owned item's unlock panel is
// hidden) is dropped.
bool MenuAutoPlayer::Buy() {
  if (purchases_.empty()) return false;
  switch (TapInShop(purchases_.front())) {
    case ShopTap::Tapped:
      ++purchasesMade_;
      purchases_.erase(purchases_.begin());
      break;
    case ShopTap::Moving:
      break;
    case ShopTap::Unreachable:
      purchases_.erase(purchases_.begin());
      break;
  }
  return true;
}

MenuAutoPlayer::ShopTap MenuAutoPlayer::TapInShop(const std::string& method) {
  const UIStartGame& menu = *UIStartGame::Current();
  if (!menu.ShopGameObj || !menu.ShopGameObj->ActiveInHierarchy()) {
    return TapControl("ShopGame") ? ShopTap::Moving : ShopTap::Unreachable;
  }
  if (TapControl(method)) {
    triedOtherTab_ = false;
    return ShopTap::Tapped;
  }
  // On the other tab? Only worth a tab change when the button is there at all.
  const bool onWeapons = menu.WeaponsObj && menu.WeaponsObj->ActiveInHierarchy();
  const char* otherTab = onWeapons ? "StoreExplosion" : "StoreWeapons";
  if (!triedOtherTab_ && AnyControl(method)) {
    triedOtherTab_ = true;
    if (TapControl(otherTab)) return ShopTap::Moving;
  }
  triedOtherTab_ = false;
  return ShopTap::Unreachable;
}

const lk::Object* MenuAutoPlayer::AnyControl(const std::string& method) const {
  const lk::Object* found = nullptr;
  VisitObjects(engine_, [&](const lk::Object& o) {
    if (CallsMethod(o, method)) found = &o;
    return found != nullptr;
  });
  return found;
}

void MenuAutoPlayer::InLevel(const lk::Scene& scene) {
  // After Next or Replay the scene that comes may sit where the last one was: a level that has not paid
  // out yet is a new one.
  const bool fresh = leaving_ && ManagerScore::Instance && !ManagerScore::Instance->isload;
  if (!level_ || levelScene_ != &scene || fresh) {
    leaving_ = false;
    level_ = std::make_unique<AutoPlayer>(engine_, input_, ui_);
    levelScene_ = &scene;
    tappedLevel_ = 0;
    LevelLoaded(scene);
    return;
  }
  if (level_->Stopped()) LevelOver();
}

void MenuAutoPlayer::LevelOver() {
  // Paid out: back to the map once the end panel offers the way.
  TapControl("BackMenuGame");
}

bool MenuAutoPlayer::Find(const std::string& method, glm::vec2& screen, const lk::Object** found) const {
  bool ok = false;
  VisitObjects(engine_, [&](const lk::Object& o) {
    if (!CallsMethod(o, method) || !AutoPlayer::PressPoint(o, ui_, screen)) return false;
    if (found) *found = &o;
    return ok = true;
  });
  return ok;
}

bool MenuAutoPlayer::TapControl(const std::string& method) {
  glm::vec2 screen{0.0f};
  if (!Find(method, screen)) return false;
  Tap(screen);
  waitUntil_ = frame_ + kSettleFrames;
  return true;
}

// The map's button whose OpenLevel binding passes the label showing `level`.
const lk::Object* MenuAutoPlayer::LevelButton(int level) const {
  const lk::Object* found = nullptr;
  const std::string wanted = std::to_string(level);
  VisitObjects(engine_, [&](const lk::Object& o) {
    const auto* button = o.GetComponent<lk::UiButton>();
    if (!button) return false;
    for (const lk::MethodBinding& b : button->onClick) {
      lk::Object* const* label = std::get_if<lk::Object*>(&b.arg);
      if (b.method != "OpenLevel" || !label || !*label) continue;
      const auto* text = (*label)->GetComponent<lk::UiText>();
      if (text && text->Text() == wanted) {
        found = &o;
        return true;
      }
    }
    return false;
  });
  return found;
}

void MenuAutoPlayer::Tap(glm::vec2 screen) {
  steps_.Push(frame_, 0, {lk::PointerAction::Down, lk::PointerEvent::kMouse, screen});
  steps_.Push(frame_, 1, {lk::PointerAction::Up, lk::PointerEvent::kMouse, screen});
}

}  // namespace lanekeep
