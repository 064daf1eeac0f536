// The autoplay fixture: the built-in player on the real engine, headless, at a fixed frame time, on the
// small fixture levels of tests/fixtures/game-autoplay. Everything it does is seen where a backend's
// input is seen: the pointer events the Input applies, and what the game then does with them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/misc/AutoPlayer.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace lanekeep::test {

class AutoPlayerTest : public GameTest {
 protected:
  static constexpr std::uint32_t kSeed = 20231;
  // The fixture's goblins walk at this speed (world units per second) and start with this much health.
  static constexpr float kWalkSpeed = 0.5f;
  static constexpr float kTough = 5000.0f;

  // One pointer event as the Input applied it, with what the game looked like then.
  struct Applied {
    double time = 0.0;
    lk::PointerEvent event;
    // The UI control under it ("" for the play field) and whether the shotgun had a shell loaded.
    std::string ui;
    bool shellLoaded = false;
  };

  AutoPlayerTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-autoplay") {
    engine.Rng().Seed(kSeed);
  }
  void TearDown() override {
    if (handler_ != 0) systems->GetInput().RemoveEventHandler(handler_);
    player.reset();
    ExpectCleanLog();
  }

  // Loads the level and lets the player play it.
  void Play(const std::string& scene) {
    Load(scene);
    player = std::make_unique<AutoPlayer>(engine, systems->GetInput(), systems->Ui());
    handler_ = systems->GetInput().AddEventHandler([this](const lk::PointerEvent& event) {
      const lk::Object* control = systems->Ui().TargetAt(event.position);
      applied.push_back({engine.GetTime().time, event, control ? control->Path() : "", ShellLoaded()});
    });
  }

  static bool ShellLoaded() {
    const Shot* shot = Shot::instance;
    const lk::Object* icon = shot && !shot->IgShot.empty() ? shot->IgShot[0].Get() : nullptr;
    return icon && icon->ActiveInHierarchy();
  }
  // Presses on the play field, in order.
  std::vector<Applied> FieldPresses() const {
    std::vector<Applied> out;
    for (const Applied& a : applied) {
      if (a.event.action == lk::PointerAction::Down && a.ui.empty()) out.push_back(a);
    }
    return out;
  }
  int PressesOn(const std::string& control) const {
    return static_cast<int>(std::count_if(applied.begin(), applied.end(), [&](const Applied& a) {
      return a.event.action == lk::PointerAction::Down && a.ui == control;
    }));
  }
  glm::vec3 World(glm::vec2 screen) const { return lk::Camera::Main(engine)->ScreenToWorld(screen); }
  static glm::vec3 Centre(const lk::Object& enemy) {
    return enemy.Child(GoblinControler::kHitCentreChild)->GetTransform().Position();
  }
  std::vector<lk::Object*> Wave() const {
    std::vector<lk::Object*> out;
    for (const auto& ref : ManagerEmnemy::Instance->SumEmnemyAttack)
      out.push_back(ref.Get());
    return out;
  }

  std::unique_ptr<AutoPlayer> player;
  std::vector<Applied> applied;

 private:
  int handler_ = 0;
};

}  // namespace lanekeep::test
