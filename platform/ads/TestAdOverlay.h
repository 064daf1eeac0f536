// The full-screen "test advertisement" the simulated ad network puts over the game while an ad shows: a
// canvas above every other, a dark backdrop that takes the pointer, a title, a line of detail (the ad
// unit, the reward countdown), a "visit advertiser" button and a close button.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {

class Engine;
class Object;
class UiText;

class TestAdOverlay : public Component {
 public:
  static void Describe(TypeBuilder<TestAdOverlay>& t);

  // Draws above every canvas a scene is likely to have.
  static constexpr int kSortingOrder = 30000;

  // Builds the overlay as a root of the engine's kept scene and returns its object. `onClose` runs when
  // the close button is clicked, `onVisit` when the visit button is.
  static Object& Open(Engine& engine, const std::string& title, const std::string& detail,
                      std::function<void()> onClose, std::function<void()> onVisit);

  std::string title;
  std::string detail;
  // True from Open until the overlay is closed.
  bool open = false;

  // The close button's binding.
  void Close();
  // The visit button's binding.
  void Visit();
  void SetDetail(const std::string& text);

 private:
  void Build();

  std::function<void()> onClose_;
  std::function<void()> onVisit_;
  Ref<UiText> detailLabel_;
};

}  // namespace lk
