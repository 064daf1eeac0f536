// The guns fixture: the game on the real engine with the weapon controller, its pools of bullets, flashes
// and blasts, the clip and magazines, the thrower and the audio manager of tests/fixtures/game-guns, scripted
// pointer input and a recording vibrator.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/audio/MusicManager.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/RecordingVibration.h"

namespace lanekeep::test {

class GunsTest : public GameTest {
 protected:
  GunsTest()
      : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-guns"), vibration(engine.GetTime()) {
    engine.SetService<lk::Vibration>(&vibration);
  }
  ~GunsTest() override { engine.SetService<lk::Vibration>(nullptr); }

  // The fixture is meant to be clean: a warning or an error points at a broken fixture or a script reaching
  // for something that is not there, unless the test provokes one on purpose.
  void TearDown() override {
    if (!expectWarnings) ExpectCleanLog();
  }
  // True when some logged warning contains every one of `parts`.
  bool Warned(std::initializer_list<std::string_view> parts) const {
    for (const std::string& line : log.Captured()) {
      if (!line.starts_with("warning: ")) continue;
      bool all = true;
      for (std::string_view part : parts)
        all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  // Loads the guns level with the stored values already written, and runs its first frame.
  void Start() {
    Load("level21");
    Frames(1);
    ASSERT_NE(Shot::instance, nullptr);
    ASSERT_NE(MusicManager::Instance, nullptr);
    Played().ClearLog();
  }

  Shot& Weapons() const { return *Shot::instance; }

  // Headless screens are 1280×720 and the fixture camera shows 10 world units of height: 72 pixels per
  // unit, world (0, 0) at the centre. The shooting area covers x in [-8, 8] and y in [-4, 4].
  static glm::vec2 ScreenOf(glm::vec2 world) { return {640.0f + world.x * 72.0f, 360.0f - world.y * 72.0f}; }
  void Pointer(lk::PointerAction action, glm::vec2 world) {
    systems->GetInput().Push({action, lk::PointerEvent::kMouse, ScreenOf(world)});
  }
  void Down(glm::vec2 world) { Pointer(lk::PointerAction::Down, world); }
  void Up(glm::vec2 world) { Pointer(lk::PointerAction::Up, world); }

  bool ActiveSelf(const std::string& path) const { return Find(path)->ActiveSelf(); }
  int Stored(const std::string& key) const { return settings.Read(key); }
  void Store(const std::string& key, int value) { settings.Write(key, value); }

  // Runs frames until the condition holds, at most `limit` seconds of game time; true when it held.
  template <class F>
  bool RunUntil(F condition, double limit = 10.0) {
    return GameTest::RunUntil(condition, limit);
  }

  lk::RecordingVibration vibration;
  bool expectWarnings = false;
};

}  // namespace lanekeep::test
