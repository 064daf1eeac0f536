// The pickups fixture: the game on the real engine, headless, with the real assets (for the drop and
// fly-text prefabs the levels use, assets/prefabs) and the fixture level of tests/fixtures/game-pickups:
// a wave of gifts, their unlock icons and item pickups, the drop pools, blasts to put where a test wants
// a hit, and the fly texts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace lanekeep::test {

class PickupsTest : public GameTest {
 protected:
  // The fixture's own scenes, added by file over the real assets.
  static inline const std::filesystem::path kFixtures =
      std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-pickups";

  // The real assets, for the drop and fly-text prefabs; the fixture level is added by file.
  PickupsTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  void TearDown() override { ExpectCleanLog(); }

  // Loads the fixture level and runs its first frame (starts; the first wave, the Uzi gift, is shown).
  void StartLevel() {
    ASSERT_TRUE(systems->Scenes().AddSceneFile(kFixtures / "scenes" / "level9.json"));
    Load("level9");
    Frames(1);
    ASSERT_NE(Shot::instance, nullptr);
  }

  lk::Object& Obj(const std::string& path) const {
    lk::Object* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  glm::vec3 Pos(const std::string& path) const { return Obj(path).GetTransform().Position(); }
  // Puts a blast of the fixture on `at` and shows it; its contact comes at the next physics step.
  void Blast(const std::string& name, glm::vec3 at) {
    lk::Object& blast = Obj("/Blasts/" + name);
    blast.GetTransform().SetPosition(at);
    blast.Show();
  }
  void Tap(glm::vec3 world) {
    const lk::Camera* camera = lk::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    const glm::vec2 screen = camera->WorldToScreen(world);
    systems->GetInput().Push({lk::PointerAction::Down, lk::PointerEvent::kMouse, screen});
    tapped_ = screen;
  }
  // Lifts the finger of the last tap (a tap is a press; the release changes nothing here).
  void Release() { systems->GetInput().Push({lk::PointerAction::Up, lk::PointerEvent::kMouse, tapped_}); }
  glm::vec2 tapped_{0.0f};
  bool ShootingAreaOn() const { return Get<lk::ContactArea>("/Shot")->Enabled(); }
  // Where a control of the canvas shows, on the plane of depth z.
  glm::vec3 WorldOfControl(const std::string& path, float z) const {
    lk::Object& control = Obj(path);
    const lk::Canvas* canvas = lk::UiLayout::CanvasOf(control);
    glm::vec3 world = lk::Camera::Main(engine)->ScreenToWorld(
        canvas->CanvasToScreen(lk::UiLayout().Of(control).rect.Center()));
    world.z = z;
    return world;
  }
  // Runs frames until `done` holds, at most `limit` seconds; false when it never held.
  template <class F>
  bool RunUntil(F done, double limit = 10.0) {
    return GameTest::RunUntil(done, limit);
  }
  static constexpr const char* kUziGift = "/Manager/Enemies/Wave1/GiftMember/Gift";
  static constexpr const char* kUziIcon = "/Manager/Reveals/UnlockGun2";
};

}  // namespace lanekeep::test
