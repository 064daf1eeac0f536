// The in-level buttons and overlays on the real engine, headless: a fixture that loads a level of the
// small menu fixtures (tests/fixtures/game-menus) or of the shipped assets and takes its UIManaer, with
// helpers for the active scene, what is shown and the warnings logged.
#pragma once

#include <filesystem>
#include <string>

#include "game/GameFixture.h"
#include "game/menus/UIManaer.h"
#include "game/menus/UIStartGame.h"
#include "platform/Object.h"

namespace lanekeep::test {

inline const std::filesystem::path kMenus = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-menus";

class UIManaerTest : public GameTest {
 protected:
  explicit UIManaerTest(std::filesystem::path assets = kMenus) : GameTest(std::move(assets)) {}

  void SetUp() override { UIStartGame::indexChoosePanel = -1; }

  // Loads a fixture level and lets it start.
  void StartLevel(const std::string& scene) {
    Load(scene);
    Frames(1);
    ui = UIManaer::Instance;
    ASSERT_NE(ui, nullptr);
  }
  // Runs frames until the active scene is `scene` or `seconds` of unscaled time have passed.
  bool RunUntilActive(const std::string& scene, double seconds = 3.0) {
    const double until = engine.GetTime().unscaledTime + seconds;
    while (Active() != scene && engine.GetTime().unscaledTime < until)
      Frames(1);
    return Active() == scene;
  }

  UIManaer* ui = nullptr;
};

}  // namespace lanekeep::test
