/*
 * Gives each pointer action the word that scripted-input files use for it.
 */
#include "platform/input/PointerEvent.h"

namespace lk {

const char* PointerActionName(PointerAction action) {
  switch (action) {
    case PointerAction::Down:
      return "down";
    case PointerAction::Move:
      return "move";
    case PointerAction::Up:
      return "up";
  }
  return "?";
}

}  // namespace lk
