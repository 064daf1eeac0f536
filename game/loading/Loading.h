// A level loader a scene may carry: as soon as its object starts it loads the scene that the shared
// `levelLoading` names (a level by its number, or a scene by its name) and shows the load's progress on a
// slider. Nothing in the game sets `levelLoading`; a loader started without a usable one does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace lk {
class UiSlider;
struct AsyncOperation;
}  // namespace lk

namespace lanekeep {

class Loading : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Loading>& type);

  // What to load, shared by every loader: the level number as text (indexTypeLoad 0) or a scene name (1).
  static std::string levelLoading;
  static int indexTypeLoad;
  // How the two load kinds are numbered.
  static constexpr int kOpenLevel = 0;
  static constexpr int kOpenScene = 1;

  void Start() override;

  // indexTypeLoad 1 opens a scene by name, 0 a level by number; anything else does nothing.
  void LoadNewSence();
  // Loads "level" followed by the number in levelLoading when that level is open (at most "openlevel" + 1);
  // a locked level does nothing. levelLoading becomes the level's scene name.
  void OpenLevel();
  // Loads the scene levelLoading names.
  void OpenScence();

  // Shows the load's progress (0 .. 1).
  lk::Ref<lk::UiSlider> Igslider;
  std::shared_ptr<lk::AsyncOperation> operation;
  float progress = 0.0f;

 private:
  // Starts the load routine for a known scene; an unknown name is logged and nothing starts.
  void StartLoad(const std::string& scene);
  lk::Routine LoadRoutine(std::string scene);
};

}  // namespace lanekeep
