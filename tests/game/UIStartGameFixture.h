// The menu scene as it ships (assets/scenes/StartGame.json) on the real engine, headless: a fixture that
// seeds stored keys, loads the menu and takes its UIStartGame, with helpers for the level map's buttons,
// its lock, marker and number, and the map's scroll position.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "game/GameFixture.h"
#include "game/menus/UIStartGame.h"
#include "platform/Object.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {

inline const std::filesystem::path kAssets = LANEKEEP_ASSETS_DIR;
inline const std::filesystem::path kFixtures =
    std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-startgame";
inline const std::string kMap = "/Menu/MenuCanvas/MapPanel/Map/Content/TrasIGLevel";

class UIStartGameTest : public GameTest {
 protected:
  explicit UIStartGameTest(std::filesystem::path assets = kAssets) : GameTest(std::move(assets)) {}

  void SetUp() override { UIStartGame::indexChoosePanel = UIStartGame::kStartPanel; }

  // Seeds stored keys, loads the menu and lets it start.
  void StartMenu(const std::map<std::string, int>& seed = {}, const std::string& scene = "StartGame") {
    for (const auto& [key, value] : seed)
      settings.Write(key, value);
    Load(scene);
    Frames(1);
    menu = UIStartGame::Current();
    ASSERT_NE(menu, nullptr);
  }
  lk::Object* Button(int level) const {
    return Find(kMap + std::to_string((level - 1) / 6 + 1) + "/Level" + std::to_string(level));
  }
  bool Locked(int level) const { return Button(level)->Child(UIStartGame::kLockChild)->ActiveSelf(); }
  bool Marked(int level) const { return Button(level)->Child(UIStartGame::kMarkerChild)->ActiveSelf(); }
  lk::Object* NumberOf(int level) const { return Button(level)->Child(UIStartGame::kNumberChild); }
  float MapPosition() const { return menu->scrollMap->NormalizedPosition(); }
  int Warnings() const {
    int n = 0;
    for (const std::string& line : log.Captured())
      n += line.starts_with("warning: ");
    return n;
  }
  static int Price(const lk::Ref<lk::UiText>& label) { return std::stoi(label->Text()); }

  UIStartGame* menu = nullptr;
};

}  // namespace lanekeep::test
