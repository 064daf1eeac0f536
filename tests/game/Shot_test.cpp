// The weapon controller on the small shot levels: start-up, choosing a gun, what a press, a hold and a
// release fire, the automatic guns, and the times when firing is suspended or the aim is frozen.
#include "game/arsenal/Shot.h"

#include <gtest/gtest.h>

#include <string>

#include "game/ShotFixture.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"

namespace lanekeep::test {
namespace {

// --- Start-up ---

struct ClipCase {
  int countbigclip;
  int shells;
};

class ClipSizeTest : public ShotTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipSizeTest, TheClipHoldsSixShellsPlusOnePerUpgradeAndOutOfRangeCountsAsNone) {
  Store("countbigclip", GetParam().countbigclip);
  Start();
  EXPECT_EQ(Weapons().indexgun, 1);
  EXPECT_EQ(Weapons().indexgun1, GetParam().shells - 1);
  EXPECT_EQ(ShownSlots(), GetParam().shells);
  EXPECT_EQ(Loaded("/Clip"), GetParam().shells);
  EXPECT_EQ(Weapons().IgShot.size(), static_cast<std::size_t>(kClipSlots));
}

INSTANTIATE_TEST_SUITE_P(Upgrades, ClipSizeTest,
                         ::testing::Values(ClipCase{0, 6}, ClipCase{3, 9}, ClipCase{6, 12}, ClipCase{7, 6},
                                           ClipCase{-2, 6}));

TEST_F(ShotTest, EveryLevelStartsWithTheShotgunWhateverTheSceneShows) {
  // The fixture scene shows the Uzi as chosen; start-up switches to the shotgun.
  Start();
  EXPECT_TRUE(Shown("/Models/ShotGun"));
  EXPECT_FALSE(Shown("/Models/Uzi"));
  EXPECT_FALSE(Shown("/Models/M16"));
  EXPECT_TRUE(Shown("/Indicators/Bang1"));
  EXPECT_TRUE(Shown("/Indicators/Xanh1"));
  EXPECT_FALSE(Shown("/Indicators/Xanh2"));
  EXPECT_FALSE(Shown("/Indicators/Bang2"));
  // The pools are filled from their parents in child order.
  EXPECT_EQ(Weapons().Bullet.size(), 3u);
  EXPECT_EQ(Weapons().PointSumtGun2.size(), 14u);
  EXPECT_EQ(Weapons().PointSumtGun3.size(), 8u);
  EXPECT_EQ(Weapons().IgShot2.size(), static_cast<std::size_t>(kMagazine));
  EXPECT_EQ(Weapons().IgShot[0].Get(), Find("/Clip/Slot0/Icon"));
}

TEST_F(ShotTest, AClipDisplayShorterThanTheClipEndsTheClipAtItsLastSlot) {
  // The fixture's level 3 lays out 8 shell slots; 6 upgrades would make a 12-shell clip.
  Store("countbigclip", 6);
  Start("level3");
  EXPECT_EQ(Weapons().indexgun1, 7);
  // A full clip stays quiet: no reload animation is started on it.
  lk::Animator& body = *Find("/Turret/ShotGun/Mount/Body")->GetComponent<lk::Animator>();
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    ASSERT_NE(body.CurrentStateName(), "loading") << "frame " << frame;
  }
  // A shot is reloaded into its own slot.
  Down(kField);
  Frames(1);
  Up(kField);
  EXPECT_EQ(Loaded("/Clip"), 7);
  Seconds(1.5);
  EXPECT_EQ(Loaded("/Clip"), 8);
}

// --- Choosing a gun ---

TEST_F(ShotTest, ChoosingAnAutomaticGunShowsItAndLoadsBothMagazinesFromStock) {
  Store("countgun2", 3);
  Store("countgun3", 40);
  Start();
  Weapons().Gun2();
  EXPECT_EQ(Weapons().indexgun, 2);
  EXPECT_TRUE(Shown("/Models/Uzi"));
  EXPECT_FALSE(Shown("/Models/ShotGun"));
  EXPECT_TRUE(Shown("/Indicators/Xanh2"));
  EXPECT_FALSE(Shown("/Indicators/Xanh1"));
  EXPECT_EQ(Loaded("/Magazine2"), 3);
  EXPECT_EQ(Loaded("/Magazine3"), kMagazine);
  // Only the chosen gun's row of rounds shows; the other magazine is loaded all the same.
  EXPECT_TRUE(Shown("/Magazine2"));
  EXPECT_FALSE(Shown("/Magazine3"));
  EXPECT_FALSE(Shown("/Clip"));
  // Choosing the M16 refills from stock at once, also the Uzi's magazine.
  Store("countgun2", 0);
  Weapons().Gun3();
  EXPECT_TRUE(Shown("/Models/M16"));
  EXPECT_FALSE(Shown("/Models/Uzi"));
  EXPECT_EQ(Loaded("/Magazine2"), 0);
  EXPECT_EQ(Loaded("/Magazine3"), kMagazine);
}

// --- The frame handler ---

TEST_F(ShotTest, APressFiresTheShotgunInTheFrameItWasDeliveredAtThePressedPoint) {
  Start();
  Down(kField);
  Frames(1);
  // The area's press came before the handler: the handler saw touching and the button going down.
  EXPECT_TRUE(Weapons().touching);
  ExpectNear(Weapons().point, kField);
  EXPECT_NEAR(Weapons().raydistance, 10.0f - 0.3f, 1e-3f);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  EXPECT_FALSE(Shown("/Clip/Slot5/Icon"));
  EXPECT_TRUE(GunBool("ShotGun", "Body"));
  EXPECT_TRUE(GunBool("ShotGun", "Head"));
  ExpectNear(Where("/BulletTargets/Bullets0"), kField);
  // The release turns the turret's firing off.
  Up(kField);
  Frames(1);
  EXPECT_FALSE(Weapons().touching);
  EXPECT_FALSE(GunBool("ShotGun", "Body"));
}

TEST_F(ShotTest, TheShotgunFiresOncePerPressHoweverLongItIsHeld) {
  Start();
  Down(kField);
  Seconds(1.0);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Move(kField2);
  Seconds(0.5);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Up(kField2);
  Frames(1);
  Down(kField2);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 4);
  ExpectNear(Weapons().point, kField2);
}

TEST_F(ShotTest, APressWithinTheShotIntervalFiresNothing) {
  Start();
  Down(kField);
  Frames(1);
  Up(kField);
  Frames(1);
  Down(kField);  // 2 frames after the last shot, within msBetweenShots = 0.2 s
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Up(kField);
  Seconds(0.25);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 4);
}

TEST_F(ShotTest, APressOverAUiControlLyingOnTheShootingAreaNeverFires) {
  Store("countgun2", 10);
  Start();
  const glm::vec3 before = Weapons().point;
  Down(kPanel);
  Frames(1);
  // The area under the panel got the press, but nothing fired.
  EXPECT_TRUE(Weapons().touching);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 0);
  EXPECT_EQ(Loaded("/Clip"), 6);
  EXPECT_EQ(Weapons().point, before);
  Up(kPanel);
  Frames(1);

  // Held on the panel, the Uzi does not fire either, with the mouse or with a finger, and its aim marker
  // stays where it is.
  Weapons().Gun2();
  const glm::vec3 marker = Where("/Marker2");
  for (int id : {lk::PointerEvent::kMouse, 0}) {
    SCOPED_TRACE(id);
    Down(kPanel, id);
    Seconds(1.0);
    EXPECT_TRUE(Weapons().touching);
    EXPECT_EQ(Stored("countgun2"), 10);
    EXPECT_EQ(ActiveIn("/Pools/Bullets2"), 0);
    EXPECT_EQ(Where("/Marker2"), marker);
    Up(kPanel, id);
    Frames(1);
  }
}

TEST_F(ShotTest, AFingerRestingOnAControlStillAimsAndMovesTheDragIconButNothingElse) {
  Store("countboom", 2);
  Start();
  // Fire once so that the clip has a shell to reload.
  Down(kField);
  Frames(1);
  Up(kField);
  Frames(1);
  ASSERT_EQ(Loaded("/Clip"), 5);
  // A finger comes to rest on the bomb button: the bomb is armed, its drag icon shows at the pointer.
  Down(kBoomButton, 0);
  Seconds(3.0);
  EXPECT_TRUE(Weapons().istouchbuttonboom);
  EXPECT_TRUE(Shown("/Drags/Boom"));
  ExpectNear(Where("/Drags/Boom"), kBoomButton);
  // Aiming follows the pointer, which is over the shooting area too.
  EXPECT_TRUE(Weapons().isTouchEnter);
  ExpectAimedAt(*Find("/Aim/ShotGun"), kBoomButton);
  // Nothing else runs while the finger rests there: not even the reload of an idle clip.
  Weapons().touching = false;
  Seconds(2.0);
  EXPECT_EQ(Loaded("/Clip"), 5);
  // Dragged off the button, the icon follows, and after the throw the clip reloads.
  Move(kField, 0);
  Frames(1);
  ExpectNear(Where("/Drags/Boom"), kField);
  Up(kField, 0);
  Seconds(1.5);
  EXPECT_EQ(Stored("countboom"), 1);
  EXPECT_EQ(Loaded("/Clip"), 6);
}

TEST_F(ShotTest, TheShotgunReloadsItsFirstShellAfterAPressAndTheNextOnesFaster) {
  Start();
  for (int i = 0; i < 2; ++i) {
    Down(kField);
    Frames(1);
    Up(kField);
    Seconds(0.25);
  }
  ASSERT_EQ(Loaded("/Clip"), 4);
  // 0.25 s have passed since the release: the first shell comes 1.4 s after it, the next 0.6 s later.
  Seconds(1.4 - 0.25 - 0.1);
  EXPECT_EQ(Loaded("/Clip"), 4);
  Seconds(0.2);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(0.6);
  EXPECT_EQ(Loaded("/Clip"), 6);
}

// --- The automatic guns ---

TEST_F(ShotTest, TheUziFiresWhileHeldAndNLoadedCartridgesGiveNMinusOneShots) {
  Store("countgun2", 10);
  Start();
  Weapons().Gun2();
  ASSERT_EQ(Loaded("/Magazine2"), kMagazine);
  Down(kField);
  Frames(1);
  // The burst's first tick comes at once: one cartridge spent, one bullet toward a spread point.
  EXPECT_EQ(Stored("countgun2"), 9);
  EXPECT_EQ(Loaded("/Magazine2"), 4);
  EXPECT_EQ(ActiveIn("/Pools/Bullets2"), 1);
  EXPECT_TRUE(GunBool("Uzi", "Body"));
  // The aim marker follows the held pointer, keeping its own depth.
  EXPECT_NEAR(Where("/Marker2").x, kField.x, 1e-3f);
  EXPECT_NEAR(Where("/Marker2").z, 0.5f, 1e-6f);
  const glm::vec3 spread = Where("/Marker2/P" + std::to_string(Weapons().indexpoint2));
  ExpectNear(Where("/BulletTargets/Bullets20"), {spread.x, spread.y});
  // Ticks every 0.1 s: four shots from five cartridges, and the stock has lost all five.
  Seconds(0.6);
  EXPECT_EQ(Loaded("/Magazine2"), 0);
  EXPECT_EQ(Stored("countgun2"), 5);
  // Held on, the empty magazine is loaded 1.5 s later and firing goes on.
  Seconds(1.6);
  EXPECT_LT(Loaded("/Magazine2"), kMagazine);
  EXPECT_LT(Stored("countgun2"), 5);
  Up(kField);
  Frames(1);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f);
}

TEST_F(ShotTest, AnAutomaticGunThatRunsDryWithNoStockOffersAmmunitionOnce) {
  struct Case {
    int stock;
    bool offered;
  };
  // A single cartridge fires nothing and leaves no stock; a full magazine with stock behind it does not ask.
  for (const Case c : {Case{1, true}, Case{10, false}}) {
    SCOPED_TRACE(c.stock);
    Store("countgun2", c.stock);
    Start();
    Weapons().Gun2();
    Down(kField);
    Seconds(0.7);
    EXPECT_EQ(Shown("/Ui/BuyAmmo"), c.offered);
    if (c.offered) {
      EXPECT_EQ(ActiveIn("/Pools/Bullets2"), 0);
      EXPECT_EQ(Stored("countgun2"), 0);
      // Hidden by the player, it comes back at the next dry tick while the finger stays down.
      Find("/Ui/BuyAmmo")->Hide();
      Seconds(0.2);
      EXPECT_TRUE(Shown("/Ui/BuyAmmo"));
    }
    Up(kField);
    Frames(1);
  }
}

// --- Suspended firing, gifts, frozen aim ---

TEST_F(ShotTest, OnAUfoLevelTheSpawnersSuspensionSurvivesStartUpAndBlocksEveryPress) {
  Store("countgun2", 10);
  Start("level5");
  ASSERT_TRUE(Weapons().isstoptouche);
  Down(kField, 0);
  Frames(1);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 0);
  EXPECT_EQ(Loaded("/Clip"), 6);
  Up(kField, 0);
  Frames(1);
  // Neither do the automatic guns fire nor load an empty magazine.
  Store("countgun2", 0);
  Weapons().Gun2();
  Store("countgun2", 10);
  Down(kField, 0);
  Seconds(2.0);
  EXPECT_EQ(Stored("countgun2"), 10);
  EXPECT_EQ(Loaded("/Magazine2"), 0);
  Up(kField, 0);
  Frames(1);
  // Once the waves start, presses fire again.
  Weapons().isstoptouche = false;
  Weapons().Gun1();
  Down(kField, 0);
  Frames(1);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 1);
}

TEST_F(ShotTest, AWaitingGiftHoldsTheShotgunAndSwitchingTheAreaOffStopsPresses) {
  Start();
  const glm::vec3 before = Weapons().point;
  Weapons().isgift = true;
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 6);
  EXPECT_EQ(Weapons().point, before);
  Up(kField);
  Frames(1);
  Weapons().BoxDis();
  EXPECT_FALSE(Find("/Shot")->GetComponent<lk::ContactArea>()->Enabled());
  Down(kField);
  Frames(1);
  EXPECT_FALSE(Weapons().touching);
  Up(kField);
  Frames(1);
  Weapons().BoxEna();
  Weapons().isgift = false;
  Down(kField);
  Frames(1);
  EXPECT_TRUE(Weapons().touching);
  EXPECT_EQ(Loaded("/Clip"), 5);
}

TEST_F(ShotTest, AimingFollowsThePointerOverTheAreaUntilItIsFrozen) {
  Start();
  Move(kField);
  Frames(1);
  ASSERT_TRUE(Weapons().isTouchEnter);
  ExpectAimedAt(*Find("/Aim/ShotGun"), kField);
  // Off the area aiming stops; frozen, leaving no longer changes it.
  Move({0.0f, 4.8f});
  Frames(1);
  EXPECT_FALSE(Weapons().isTouchEnter);
  Move(kField);
  Frames(1);
  Weapons().ischeckMouse = true;
  Move({0.0f, 4.8f});
  Frames(1);
  EXPECT_TRUE(Weapons().isTouchEnter);
}

}  // namespace
}  // namespace lanekeep::test
