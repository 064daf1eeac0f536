// The level canvas as it ships (assets/prefabs/LevelCanvas.json with assets/anim/levelcanvas.json) on a
// fixture level driven by the real level controller: the revive offer, the rip panel, the win and
// game-over panels with their counters, pause and resume, and which controls take the pointer.
#include "game/menus/UIManaer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/UIManaerFixture.h"
#include "game/level/ManagerScore.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerBindings.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// Each test brings the canvas into a situation by calling the level controller or clicking a
// button, lets frames run, and then compares the canvas animator's state with the panels, labels
// and stored coins. StartCanvasLevel has to come first in tests that use the controller, because
// it fetches the pointer they share. The frames between an action and its checks matter: the
// animator changes state, and with it the visible panel, while frames run. Two tests load level2
// of the shipped assets instead and work without the controller pointer.
class LevelCanvasTest : public UIManaerTest {
 protected:
  LevelCanvasTest() : UIManaerTest(LANEKEEP_ASSETS_DIR) {
    // The base class is rooted at the shipped assets, while this level lies among the menu
    // fixtures, so its file is registered before StartCanvasLevel asks for it by name.
    systems->Scenes().AddSceneFile(kMenus / "canvas" / "level9.json");
  }
  void StartCanvasLevel(int coins) {
    // Written before the load, so the balance is already stored when the level starts.
    settings.Write("coinsum", coins);
    StartLevel("level9");
    score = ManagerScore::Instance;
    ASSERT_NE(score, nullptr);
    Frames(1);
  }
  std::string State() { return Get<lk::Animator>("/Canvas")->CurrentStateName(); }
  std::string Text(const std::string& path) { return Get<lk::UiText>(path)->text; }
  // Click() is called on the component without a pointer hit test, so the check for an active
  // hierarchy is what makes a press on a button inside a hidden panel fail.
  void Press(const std::string& path) {
    lk::UiButton* button = Get<lk::UiButton>(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(Find(path)->ActiveInHierarchy()) << path;
    button->Click();
  }
  void ExpectOnlyPanel(const char* panel) {
    // A null panel expects all four to be hidden; testing it first also keeps std::string from
    // being built from null.
    for (const char* each : {"PausePanel", "RevivePanel", "RipPanel", "EndPanel"})
      EXPECT_EQ(Shown(std::string("/Canvas/") + each), panel && std::string(panel) == each) << each;
  }

  // Null until StartCanvasLevel has run; a test that calls StartLevel directly must not use it.
  ManagerScore* score = nullptr;
};

TEST_F(LevelCanvasTest, StartsPlayingWithEveryPanelHiddenAndThePauseButtonShown) {
  StartCanvasLevel(0);
  EXPECT_EQ(State(), "playing");
  ExpectOnlyPanel(nullptr);
  EXPECT_FALSE(Shown("/Canvas/Loader"));
  EXPECT_TRUE(Shown("/Canvas/Pause"));
  ExpectCleanLog();
}

TEST_F(LevelCanvasTest, TheReviveCountdownRunsOnThePanelAndTheLostPanelFollows) {
  StartCanvasLevel(500);
  score->scoreTarget = 6;
  score->ContinueGame();
  Frames(1);
  EXPECT_TRUE(Shown("/Canvas/RevivePanel"));
  EXPECT_FALSE(Shown("/Canvas/Pause"));
  EXPECT_EQ(Text("/Canvas/RevivePanel/Remaining"), "(500 remaining)");

  std::vector<std::string> shown;
  double zeroAt = 0.0;
  // A label stays up for many frames, so it is recorded only when it changes, which leaves one
  // entry per number.
  while (score->CountContinue > 0.0f) {
    Frames(1);
    const std::string now = Text("/Canvas/RevivePanel/Countdown");
    if (shown.empty() || shown.back() != now) {
      shown.push_back(now);
      // In the frame that ends the countdown the panel may already be going away, so its
      // visibility is checked only while time is left.
      if (score->CountContinue > 0.0f) {
        EXPECT_TRUE(Shown("/Canvas/RevivePanel")) << now;
      }
    }
    // Overwritten in each frame that reads "0", so it ends up as the time of the loop's last
    // frame.
    if (now == "0") zeroAt = engine.GetTime().time;
  }
  // The label starts at the designer's "4" and counts down with the controller.
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  Frames(2);
  EXPECT_FALSE(Shown("/Canvas/RevivePanel"));
  EXPECT_EQ(State(), "playing");

  // With the two frames above, this is about 1.03 s after zero and the end panel must still be
  // hidden; 0.15 s more makes about 1.18 s, past the 1.1 s asserted below.
  Seconds(1.0);
  EXPECT_FALSE(Shown("/Canvas/EndPanel"));
  Seconds(0.15);
  ASSERT_GE(engine.GetTime().time - zeroAt, 1.1);
  Frames(1);
  EXPECT_EQ(State(), "lost");
  ExpectOnlyPanel("EndPanel");
  EXPECT_TRUE(Shown("/Canvas/EndPanel/LoseBoard"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/WinBoard"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/Next"));  // no next level after a loss
  EXPECT_EQ(Text("/Canvas/EndPanel/Earned"), "12");
}

TEST_F(LevelCanvasTest, APaidReviveHidesTheOfferAndPlayGoesOn) {
  StartCanvasLevel(900);
  score->ContinueGame();
  Seconds(1.5);
  Press("/Canvas/RevivePanel/Revive");
  Frames(2);
  // The revive costs 800: 900 - 800 = 100.
  EXPECT_EQ(settings.Read("coinsum"), 100);
  EXPECT_EQ(State(), "playing");
  ExpectOnlyPanel(nullptr);
  EXPECT_TRUE(Shown("/Canvas/Pause"));
  // A later fall makes a new offer.
  score->ContinueGame();
  Frames(1);
  EXPECT_TRUE(Shown("/Canvas/RevivePanel"));
}

TEST_F(LevelCanvasTest, TooFewCoinsLeadThroughTheRipPanelToTheLostPanel) {
  // One coin short of the 800 a revive costs.
  StartCanvasLevel(799);
  score->ContinueGame();
  Frames(30);
  Press("/Canvas/RevivePanel/Revive");
  Frames(2);
  // The offer closes first and nothing replaces it at once; the next panel is up only after the
  // wait. The step from the rip panel to the lost panel is checked the same way.
  ExpectOnlyPanel(nullptr);
  Seconds(1.2);
  EXPECT_EQ(State(), "rip");
  ExpectOnlyPanel("RipPanel");

  Press("/Canvas/RipPanel/Ok");
  Frames(2);
  ExpectOnlyPanel(nullptr);
  Seconds(1.2);
  EXPECT_EQ(State(), "lost");
  ExpectOnlyPanel("EndPanel");
  EXPECT_EQ(settings.Read("coinsum"), 799);  // nothing deducted
}

TEST_F(LevelCanvasTest, AFirstWinShowsTheWinPanelStartsTheCounterAndAddsTheBonus) {
  StartCanvasLevel(0);
  score->scoreTarget = 37;
  score->WinGame();
  Frames(2);
  EXPECT_EQ(State(), "won");
  ExpectOnlyPanel("EndPanel");
  EXPECT_TRUE(Shown("/Canvas/EndPanel/WinBoard"));
  EXPECT_TRUE(Shown("/Canvas/EndPanel/Next"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/NewLevel"));
  // Earned shows twice the target score: 37 * 2 = 74. The first-win bonus of 100 then brings the
  // total to 174.
  EXPECT_EQ(Text("/Canvas/EndPanel/Earned"), "74");

  // The counter starts once the panel has settled.
  Seconds(0.5);
  EXPECT_FALSE(score->isStartCount);
  Seconds(0.2);
  EXPECT_TRUE(score->isStartCount);

  std::vector<std::string> states;
  // The time limit turns a counter that never reaches 174 into a failed check below instead of an
  // endless loop. States are collected on the way because complete2 has already passed when the
  // loop ends.
  while (score->TotalScore < 174 && engine.GetTime().time < 60.0) {
    Frames(1);
    if (states.empty() || states.back() != State()) states.push_back(State());
  }
  Frames(3);
  EXPECT_EQ(Text("/Canvas/EndPanel/Total"), "174");
  EXPECT_EQ(State(), "complete3");
  EXPECT_NE(std::find(states.begin(), states.end(), "complete2"), states.end());
  EXPECT_TRUE(Shown("/Canvas/EndPanel/NewLevel"));
  EXPECT_TRUE(Shown("/Canvas/EndPanel/WinBoard"));  // the complete states keep the panel
  EXPECT_EQ(settings.Read("coinsum"), 174);
}

TEST_F(LevelCanvasTest, TheRewardOfferIsShownTakenAndStaysHidden) {
  StartCanvasLevel(0);
  score->scoreTarget = 10;
  score->OverGame();
  Frames(30);
  EXPECT_FALSE(Shown("/Canvas/EndPanel/Reward"));
  Press("/Canvas/EndPanel/WatchAds");
  EXPECT_TRUE(Shown("/Canvas/EndPanel/Reward"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/WatchAds"));
  Press("/Canvas/EndPanel/Reward/Double");
  Frames(30);
  // 10 * 2 = 20 earned, doubled by the reward to 40.
  EXPECT_EQ(settings.Read("coinsum"), 40);
  EXPECT_FALSE(Shown("/Canvas/EndPanel/Reward"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/WatchAds"));
  EXPECT_TRUE(Shown("/Canvas/EndPanel"));
}

TEST_F(LevelCanvasTest, PauseAndResumeShowAndHideThePausePanelAtTimeScaleZero) {
  StartCanvasLevel(0);
  Press("/Canvas/Pause");
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  // Frames go on at time scale 0 and the animator still has to reach "paused", so the canvas must
  // not animate on scaled time.
  Frames(2);
  EXPECT_EQ(State(), "paused");
  ExpectOnlyPanel("PausePanel");
  EXPECT_FALSE(Shown("/Canvas/Pause"));

  Press("/Canvas/PausePanel/Resume");
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  Frames(2);
  EXPECT_EQ(State(), "playing");
  ExpectOnlyPanel(nullptr);
  EXPECT_TRUE(Shown("/Canvas/Pause"));

  // Replay from the pause panel.
  Press("/Canvas/Pause");
  Frames(2);
  Press("/Canvas/PausePanel/Replay");
  // The wait before a load does not advance at time scale 0, so Replay has to restore the scale
  // for the level to reload.
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_TRUE(Shown("/Canvas/Loader"));
  ExpectCleanLog();
}

// Every shown control that takes the pointer, and the nearest object at or above it with a button or
// pointer bindings (null when there is none: a display-only graphic that would swallow taps).
void CollectPointerTakers(const lk::Object& object, std::vector<std::pair<std::string, bool>>& out) {
  // Leaves out the whole subtree, so buttons inside hidden panels are not collected.
  if (!object.ActiveSelf()) return;
  for (const lk::UiGraphic* graphic : object.GetComponents<lk::UiGraphic>()) {
    if (!graphic->raycastTarget) continue;
    bool pressable = false;
    // Searching upwards lets a graphic inside a button count as pressable. The path recorded is
    // still the graphic's own, not the button's.
    for (const lk::Object* o = &object; o && !pressable; o = o->Parent())
      pressable = o->GetComponent<lk::UiButton>() || o->GetComponent<lk::UiPointerBindings>();
    out.emplace_back(object.Path(), pressable);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    CollectPointerTakers(*object.Child(i), out);
}

TEST_F(LevelCanvasTest, DuringPlayOnlyRealButtonsTakeThePointer) {
  // Both items are stored before the load so that they are there when the level starts.
  settings.Write("boom", 1);
  settings.Write("gun2", 1);
  StartLevel("level2");
  Frames(2);
  std::vector<std::pair<std::string, bool>> takers;
  CollectPointerTakers(*Find("/Canvas"), takers);
  std::vector<std::string> pressable;
  for (const auto& [path, canPress] : takers) {
    EXPECT_TRUE(canPress) << path << " takes the pointer but is no button";
    if (canPress) pressable.push_back(path);
  }
  // The comparison depends on order: paths come parent first, then children in hierarchy order, so
  // rearranging the canvas changes the expected list.
  EXPECT_EQ(pressable, (std::vector<std::string>{"/Canvas/Pause", "/Canvas/Weapons/ShotGun",
                                                 "/Canvas/Weapons/Uzi", "/Canvas/ItemsBar/Bomb"}));
}

TEST_F(LevelCanvasTest, LevelTwoWiresItsCanvas) {
  StartLevel("level2");
  EXPECT_EQ(ui->PanelLoader.Get(), Find("/Canvas/Loader"));
  EXPECT_EQ(ui->Igslider.Get(), Get<lk::UiImage>("/Canvas/Loader/Fill"));
  // The pool size is that of the shipped canvas; adding or removing a fly text there means
  // changing this number.
  EXPECT_EQ(ui->FlyText.size(), 6u);
  EXPECT_EQ(Get<lk::Animator>("/Canvas")->CurrentStateName(), "playing");
  Press("/Canvas/Pause");
  Frames(2);
  EXPECT_TRUE(Shown("/Canvas/PausePanel"));
  Press("/Canvas/PausePanel/Resume");
  Frames(2);
  EXPECT_FALSE(Shown("/Canvas/PausePanel"));
  ExpectCleanLog();
}

}  // namespace
}  // namespace lanekeep::test
