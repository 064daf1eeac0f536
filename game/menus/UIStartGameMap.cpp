// The menu's level map: its buttons with their numbers and locks, its scrolling in steps, and opening a
// level from it through the loading overlay.
#include <cmath>

#include "game/audio/MusicManager.h"
#include "game/level/StoredKeys.h"
#include "game/menus/MenuObjects.h"
#include "game/menus/SceneLoad.h"
#include "game/menus/UIStartGame.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

using menu::HideObject;
using menu::ShowObject;

// --- The level buttons ---

void UIStartGame::CollectLevelButtons() {
  for (const lk::Ref<lk::Object>* group :
       {&TrasIGLevel1, &TrasIGLevel2, &TrasIGLevel3, &TrasIGLevel4, &TrasIGLevel5}) {
    if (const lk::Object* parent = group->Get()) {
      for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        SumButtonLevel.push_back(lk::MakeRef(parent->Child(i)));
    }
  }
  for (std::size_t i = 0; i < SumButtonLevel.size(); ++i) {
    lk::Object* button = SumButtonLevel[i].Get();
    lk::Object* number = button ? button->Child(kNumberChild) : nullptr;
    auto* label = number ? number->GetComponent<lk::UiText>() : nullptr;
    if (!label) {
      Warn("level button " + std::to_string(i + 1) + " (" + (button ? button->Path() : "gone") + "): child " +
           std::to_string(kNumberChild) + " has no number label");
      continue;
    }
    label->SetText(std::to_string(i + 1));
  }
}

// Every won level and the next one are open; the next one carries the marker. With the whole campaign
// won every level is open and there is no marker.
void UIStartGame::SetLocks() {
  const int n = GetEngine().GetSettings()->Read(keys::kOpenLevel);
  const auto child = [this](int button, std::size_t index) -> lk::Object* {
    if (button < 0 || static_cast<std::size_t>(button) >= SumButtonLevel.size()) return nullptr;
    lk::Object* object = SumButtonLevel[static_cast<std::size_t>(button)].Get();
    return object ? object->Child(index) : nullptr;
  };
  if (n < kLevelCount) {
    for (int i = 0; i <= n; ++i)
      HideObject(child(i, kLockChild));
    ShowObject(child(n, kMarkerChild));
  } else {
    for (int i = 0; i < static_cast<int>(SumButtonLevel.size()); ++i)
      HideObject(child(i, kLockChild));
  }
}

// --- The map's position ---

// The map's groups are laid out so that these positions put the next level in view.
float UIStartGame::MapPositionFor(int n) {
  const float f = static_cast<float>(n);
  if (n >= 10 && n <= 24) return f * 0.033f + 0.053f;
  if (n >= 6 && n <= 9) return f * 0.033f - 0.053f;
  return f * 0.033f;
}

float UIStartGame::Round2(float position) {
  const float hundredths = position * 100.0f;
  return std::nearbyint(hundredths) / 100.0f;
}

namespace {

// The first stop above p (p itself past the last), and the stop before the first one at or above p (0
// below the first, p past the last).
template <std::size_t N>
float StopAbove(const float (&stops)[N], float p) {
  for (const float stop : stops) {
    if (stop > p) return stop;
  }
  return p;
}

template <std::size_t N>
float StopBelow(const float (&stops)[N], float p) {
  if (p <= stops[0]) return 0.0f;
  for (std::size_t i = 1; i < N; ++i) {
    if (p <= stops[i]) return stops[i - 1];
  }
  return p;
}

}  // namespace

float UIStartGame::StepUpTarget(float p) {
  return StopAbove(kStepStops, p);
}

float UIStartGame::StepDownTarget(float p) {
  return StopBelow(kStepStops, p);
}

float UIStartGame::FastUpTarget(float p) {
  return StopAbove(kFastStops, p);
}

float UIStartGame::FastDownTarget(float p) {
  return StopBelow(kFastStops, p);
}

float UIStartGame::MapPosition() const {
  return scrollMap ? scrollMap->NormalizedPosition() : 0.0f;
}

void UIStartGame::SetMapPosition(float position) {
  if (scrollMap) scrollMap->SetNormalizedPosition(position);
}

void UIStartGame::UpMenu() {
  indexnext = StepUpTarget(Round2(MapPosition()));
  isscroll = true;
}

void UIStartGame::DownMenu() {
  indexdown = StepDownTarget(Round2(MapPosition()));
  isscrolldown = true;
}

void UIStartGame::UpFasterMenu() {
  indexnextupfaster = FastUpTarget(Round2(MapPosition()));
  isscrollupfaster = true;
}

void UIStartGame::DownFasterMenu() {
  indexdownfaster = FastDownTarget(Round2(MapPosition()));
  isscrolldownfaster = true;
}

// One tick moves the map a hundredth; the accumulator is shared by the four modes and starts again from 0
// at each tick, so at 60 frames a second the map moves a hundredth every second frame.
void UIStartGame::ScrollStep(bool& running, float target, bool up) {
  const float p = Round2(MapPosition());
  if (up ? !(target > p) : !(target < p)) {
    running = false;
    return;
  }
  if (!running) return;
  timer += GetEngine().GetTime().deltaTime;
  if (timer > timerDelay) {
    timer = 0.0f;
    SetMapPosition(Round2(MapPosition() + (up ? kScrollTick : -kScrollTick)));
  }
  const float now = Round2(MapPosition());
  if (up ? (now > 1.0f || target > 1.0f) : (now < 0.0f || target < 0.0f)) running = false;
}

// --- Opening a level ---

void UIStartGame::OpenLevel(lk::Object* label) {
  if (MusicManager* music = MusicManager::Instance) music->StartLevel();
  const auto* text = label ? label->GetComponent<lk::UiText>() : nullptr;
  if (!text) {
    Warn("OpenLevel: the button passes no number label; nothing opens");
    return;
  }
  level = text->Text();
  int number = 0;
  if (!ParseWhole(level, number)) {
    Warn("OpenLevel: the label " + label->Path() + " shows \"" + level +
         "\", not a level number; nothing opens");
    return;
  }
  // A locked level only plays the sound.
  if (GetEngine().GetSettings()->Read(keys::kOpenLevel) + 1 < number) return;
  level = kLevelPrefix + level;
  StartLoad(level);
}

// The introductory level is marked as launched only when it can really be loaded.
void UIStartGame::Intro() {
  if (!IsKnownScene(kIntroLevel)) {
    Warn(std::string("Intro: scene \"") + kIntroLevel + "\" is not a known scene; the menu stays as it is");
    return;
  }
  lk::Settings* settings = GetEngine().GetSettings();
  settings->Write(keys::kIntro, 1);
  settings->Save();
  OpenLevelIntro(kIntroLevel);
}

void UIStartGame::OpenLevelIntro(const std::string& name) {
  if (MusicManager* music = MusicManager::Instance) music->StartLevel();
  level = name;
  StartLoad(level);
}

bool UIStartGame::IsKnownScene(const std::string& name) const {
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  return scenes && scenes->IsKnownScene(name);
}

// A second request while a load runs (a double tap) is ignored: two queued loads would build the scene
// twice. Scene names go through the catalog, never to the file system as they are.
void UIStartGame::StartLoad(const std::string& name) {
  if (loading_) return;
  if (!IsKnownScene(name)) {
    Warn("scene \"" + name + "\" is not a known scene; the menu stays as it is");
    return;
  }
  loading_ = true;
  // Only a load that could not be done comes back (a loaded scene replaces the menu).
  StartRoutine(
      LoadBehindOverlay(*this, {ParticalDomSang, PanelLoader, Igslider, progress, operation, loading_}, name,
                        "UIStartGame on " + GetObject().Path() + ": scene \"" + name +
                            "\" could not be loaded; the menu goes on"));
}

}  // namespace lanekeep
