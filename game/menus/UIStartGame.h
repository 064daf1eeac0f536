// The menu scene's panel choice, kept in memory across scene loads: the in-level buttons set it before they
// load the menu, and the menu opens on that panel. Only the static holder exists so far; the menu's own
// behaviour joins this class when the menu scene is built.
#pragma once

namespace lanekeep {

class UIStartGame {
 public:
  // The panels the menu can open on.
  static constexpr int kStartPanel = 0;
  static constexpr int kLevelMapPanel = 1;
  static constexpr int kShopPanel = 2;

  // Which panel the menu opens on next: kStartPanel, kLevelMapPanel or kShopPanel.
  static int indexChoosePanel;
};

}  // namespace lanekeep
