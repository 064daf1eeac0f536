// The shot fixture: the game on the real engine with the weapon controller on the small levels of
// tests/fixtures/game-shot (a shooting area with a panel lying over it, the bomb and gun buttons, the clip
// and magazine rows, the pools and the thrower), scripted pointer input and the stored settings.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace lanekeep::test {

class ShotTest : public GameTest {
 protected:
  // Headless screens are 1280×720 and the fixture camera shows 10 world units of height at the origin:
  // 72 pixels per unit, world (0, 0) at the centre.
  static constexpr float kPixelsPerUnit = 72.0f;
  static glm::vec2 ScreenOf(float x, float y) {
    return {640.0f + x * kPixelsPerUnit, 360.0f - y * kPixelsPerUnit};
  }

  // Places of the fixture, in world units: a free spot of the shooting area, another one, the centre of the
  // panel that lies over the shooting area, and the centres of the bomb and Uzi buttons.
  static inline const glm::vec2 kField{4.0f, 0.0f};
  static inline const glm::vec2 kField2{1.0f, 2.0f};
  static inline const glm::vec2 kPanel = {(640.0f - 640.0f) / kPixelsPerUnit,
                                          (360.0f - 150.0f) / kPixelsPerUnit};
  static inline const glm::vec2 kBoomButton = {(150.0f - 640.0f) / kPixelsPerUnit,
                                               (360.0f - 570.0f) / kPixelsPerUnit};

  static constexpr int kClipSlots = 12;
  static constexpr int kMagazine = 5;

  ShotTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-shot") {}

  Shot& Weapons() const { return *Shot::instance; }
  lk::Input& In() { return systems->GetInput(); }

  void Push(lk::PointerAction action, glm::vec2 world, int id = lk::PointerEvent::kMouse) {
    In().Push({action, id, ScreenOf(world.x, world.y)});
  }
  void Down(glm::vec2 world, int id = lk::PointerEvent::kMouse) { Push(lk::PointerAction::Down, world, id); }
  void Move(glm::vec2 world, int id = lk::PointerEvent::kMouse) { Push(lk::PointerAction::Move, world, id); }
  void Up(glm::vec2 world, int id = lk::PointerEvent::kMouse) { Push(lk::PointerAction::Up, world, id); }

  // Loads the fixture level with the stored values given, and runs its first frame.
  void Start(const std::string& scene = "level2") {
    Load(scene);
    Frames(1);
    ASSERT_NE(Shot::instance, nullptr);
  }

  // Slots of the shotgun's clip row that are shown.
  int ShownSlots() const { return ActiveIn("/Clip"); }
  int Stored(const std::string& key) const { return settings.Read(key); }
  void Store(const std::string& key, int value) { settings.Write(key, value); }
  bool GunBool(const std::string& gun, const std::string& part) const {
    const std::string path = part == "Body" ? "/Turret/" + gun + "/Mount/Body" : "/Turret/" + gun + "/Head";
    return Find(path)->GetComponent<lk::Animator>()->GetBool("gun");
  }

  static void ExpectNear(glm::vec3 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }

  // The aiming object's turn toward `target`, compared as a direction so that 350 and -10 degrees agree.
  static void ExpectAimedAt(const lk::Object& aim, glm::vec2 target) {
    const glm::vec3 d = glm::vec3(target, 0.0f) - aim.GetTransform().Position();
    const float expected = std::atan2(d.y, d.x);
    const float actual = aim.GetTransform().EulerAngles().z / 57.29578f;
    EXPECT_NEAR(std::cos(actual), std::cos(expected), 1e-4f);
    EXPECT_NEAR(std::sin(actual), std::sin(expected), 1e-4f);
  }
};

}  // namespace lanekeep::test
