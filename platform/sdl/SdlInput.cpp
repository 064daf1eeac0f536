/*
 * Translates SDL mouse and finger events into pointer events and pushes them to Input. Handle
 * sorts them by type and leaves fingers to HandleFinger, whose map from SDL's finger ids to touch
 * ids lasts between events. An entry is made when a finger goes down and erased when it goes up.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include <SDL.h>

#include "platform/input/Input.h"

namespace lk {

bool SdlInput::Handle(const SDL_Event& event, glm::ivec2 playField) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const PointerAction action =
          event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
      input_.Push({action,
                   PointerEvent::kMouse,
                   {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
      return true;
    }
    case SDL_MOUSEMOTION:
      // Moves are pushed whether or not a button is held.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input_.Push({PointerAction::Move,
                   PointerEvent::kMouse,
                   {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(event, playField);
    default:
      return false;
  }
}

bool SdlInput::HandleFinger(const SDL_Event& event, glm::ivec2 playField) {
  // On a field 1280 pixels wide, a fraction of 1 lands on 1279, the last pixel, and 0.5 on 639.5.
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // With a logical size set, SDL gives finger positions as fractions of the play field (0 .. 1 across
  // its pixels, first to last).
  const glm::vec2 position{finger.x * static_cast<float>(playField.x - 1),
                           finger.y * static_cast<float>(playField.y - 1)};
  auto known = fingers_.find(finger.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    // A finger that went down twice without going up is one touch still.
    const int id = known != fingers_.end() ? known->second : Assign(finger.fingerId);
    input_.Push({PointerAction::Down, id, position});
    return true;
  }
  // A move or lift of a finger with no recorded press is dropped, yet still counts as handled.
  if (known == fingers_.end()) return true;
  const int id = known->second;
  if (event.type == SDL_FINGERUP) {
    // The id was copied out first, since erasing invalidates the iterator; from here on a new
    // finger may get that id.
    fingers_.erase(known);
    input_.Push({PointerAction::Up, id, position});
  } else {
    input_.Push({PointerAction::Move, id, position});
  }
  return true;
}

int SdlInput::Assign(std::int64_t finger) {
  int id = 0;
  // Tries 0, 1, 2 and so on until no finger holds the number: with 0 and 2 taken, the result is 1.
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; }))
    ++id;
  fingers_[finger] = id;
  return id;
}

}  // namespace lk
