// The level-play fixture: the game on the real engine with the level, audio, enemy and stand-in weapon,
// item and menu scripts registered, fixture scenes from tests/fixtures/game-level, and a recording
// vibrator. Helpers read the level canvas, labels and stored settings.
#pragma once

#include <filesystem>
#include <string>

#include "game/GameFixture.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/services/RecordingVibration.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {

class LevelPlayTest : public GameTest {
 protected:
  LevelPlayTest()
      : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-level"), vibration(engine.GetTime()) {
    engine.SetService<lk::Vibration>(&vibration);
  }
  ~LevelPlayTest() override { engine.SetService<lk::Vibration>(nullptr); }

  // The fixture scenes are meant to be clean: a warning or an error points at a broken fixture or a script
  // reaching for something that is not there.
  void TearDown() override { ExpectCleanLog(); }

  std::string Text(const std::string& path) const {
    auto* label = Get<lk::UiText>(path);
    return label ? label->Text() : "<no label at " + path + ">";
  }
  // The level canvas of the level fixture.
  lk::Animator& Canvas() const { return *Get<lk::Animator>("/Canvas"); }
  std::string CanvasState() const { return Canvas().CurrentStateName(); }
  lk::UiImage& House() const { return *Get<lk::UiImage>("/Canvas/House"); }
  // The body controller of the shotgun, the gun chosen at level start.
  std::string ShotGunState() const {
    return Get<lk::Animator>("/Turret/ShotGun/Mount/Body")->CurrentStateName();
  }
  std::string ShotGunHeadState() const {
    return Get<lk::Animator>("/Turret/ShotGun/Head")->CurrentStateName();
  }

  // Runs frames until the condition holds, at most `limit` seconds of game time; true when it held.
  template <class F>
  bool RunUntil(F condition, double limit = 30.0) {
    return GameTest::RunUntil(condition, limit);
  }

  lk::RecordingVibration vibration;
};

}  // namespace lanekeep::test
