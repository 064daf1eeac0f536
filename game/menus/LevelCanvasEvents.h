// Sits on the level canvas next to its animator. Animation events reach only the components of the
// animated object, so the events of the canvas's clips (the end panel's counter start, the first-completion
// bonus) arrive here and go on to the level's UIManaer.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class LevelCanvasEvents : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<LevelCanvasEvents>& type);

  // UIManaer::SetStartCount of the level; nothing when the level has no UIManaer.
  void SetStartCount();
  // UIManaer::SetNewCompleteLevel of the level; nothing when the level has no UIManaer.
  void SetNewCompleteLevel();
};

}  // namespace lanekeep
