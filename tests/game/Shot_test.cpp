#include "game/arsenal/Shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "game/GameFixture.h"
#include "game/GunsFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// Headless screens are 1280×720 and the fixture camera shows 10 world units of height at the origin:
// 72 pixels per unit, world (0, 0) at the centre.
constexpr float kPixelsPerUnit = 72.0f;
glm::vec2 ScreenOf(float x, float y) {
  return {640.0f + x * kPixelsPerUnit, 360.0f - y * kPixelsPerUnit};
}

// Places of the fixture, in world units: a free spot of the shooting area, another one, the centre of the
// panel that lies over the shooting area, and the centres of the bomb and Uzi buttons.
const glm::vec2 kField{4.0f, 0.0f};
const glm::vec2 kField2{1.0f, 2.0f};
const glm::vec2 kPanel = {(640.0f - 640.0f) / kPixelsPerUnit, (360.0f - 150.0f) / kPixelsPerUnit};
const glm::vec2 kBoomButton = {(150.0f - 640.0f) / kPixelsPerUnit, (360.0f - 570.0f) / kPixelsPerUnit};

constexpr int kClipSlots = 12;
constexpr int kMagazine = 5;

class ShotTest : public GameTest {
 protected:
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

  bool Active(const std::string& path) const { return Find(path)->ActiveInHierarchy(); }
  int LoadedIcons(const std::string& parent) const {
    int loaded = 0;
    const lk::Object* p = Find(parent);
    for (std::size_t i = 0; i < p->ChildCount(); ++i)
      loaded += p->Child(i)->Child(0)->ActiveInHierarchy() ? 1 : 0;
    return loaded;
  }
  int ShownSlots() const {
    int shown = 0;
    const lk::Object* clip = Find("/Clip");
    for (std::size_t i = 0; i < clip->ChildCount(); ++i)
      shown += clip->Child(i)->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Bullets of a pool in flight (active).
  int Flying(const std::string& pool) const {
    int flying = 0;
    const lk::Object* p = Find(pool);
    for (std::size_t i = 0; i < p->ChildCount(); ++i)
      flying += p->Child(i)->ActiveSelf() ? 1 : 0;
    return flying;
  }
  int Stored(const std::string& key) const { return settings.Read(key); }
  void Store(const std::string& key, int value) { settings.Write(key, value); }
  bool GunBool(const std::string& gun, const std::string& part) const {
    const std::string path = part == "Body" ? "/Turret/" + gun + "/Mount/Body" : "/Turret/" + gun + "/Head";
    return Find(path)->GetComponent<lk::Animator>()->GetBool("gun");
  }
  glm::vec3 Where(const std::string& path) const { return Find(path)->GetTransform().Position(); }
};

void ExpectNear(glm::vec3 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The aiming object's turn toward `target`, compared as a direction so that 350 and -10 degrees agree.
void ExpectAimedAt(const lk::Object& aim, glm::vec2 target) {
  const glm::vec3 d = glm::vec3(target, 0.0f) - aim.GetTransform().Position();
  const float expected = std::atan2(d.y, d.x);
  const float actual = aim.GetTransform().EulerAngles().z / 57.29578f;
  EXPECT_NEAR(std::cos(actual), std::cos(expected), 1e-4f);
  EXPECT_NEAR(std::sin(actual), std::sin(expected), 1e-4f);
}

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
  EXPECT_EQ(LoadedIcons("/Clip"), GetParam().shells);
  EXPECT_EQ(Weapons().IgShot.size(), static_cast<std::size_t>(kClipSlots));
}

INSTANTIATE_TEST_SUITE_P(Upgrades, ClipSizeTest,
                         ::testing::Values(ClipCase{0, 6}, ClipCase{3, 9}, ClipCase{6, 12}, ClipCase{7, 6},
                                           ClipCase{-2, 6}));

TEST_F(ShotTest, EveryLevelStartsWithTheShotgunWhateverTheSceneShows) {
  // The fixture scene shows the Uzi as chosen; start-up switches to the shotgun.
  Start();
  EXPECT_TRUE(Active("/Models/ShotGun"));
  EXPECT_FALSE(Active("/Models/Uzi"));
  EXPECT_FALSE(Active("/Models/M16"));
  EXPECT_TRUE(Active("/Indicators/Bang1"));
  EXPECT_TRUE(Active("/Indicators/Xanh1"));
  EXPECT_FALSE(Active("/Indicators/Xanh2"));
  EXPECT_FALSE(Active("/Indicators/Bang2"));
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
  EXPECT_EQ(LoadedIcons("/Clip"), 7);
  Seconds(1.5);
  EXPECT_EQ(LoadedIcons("/Clip"), 8);
}

// --- Choosing a gun ---

TEST_F(ShotTest, ChoosingAnAutomaticGunShowsItAndLoadsBothMagazinesFromStock) {
  Store("countgun2", 3);
  Store("countgun3", 40);
  Start();
  Weapons().Gun2();
  EXPECT_EQ(Weapons().indexgun, 2);
  EXPECT_TRUE(Active("/Models/Uzi"));
  EXPECT_FALSE(Active("/Models/ShotGun"));
  EXPECT_TRUE(Active("/Indicators/Xanh2"));
  EXPECT_FALSE(Active("/Indicators/Xanh1"));
  EXPECT_EQ(LoadedIcons("/Magazine2"), 3);
  EXPECT_EQ(LoadedIcons("/Magazine3"), kMagazine);
  // Choosing the M16 refills from stock at once, also the Uzi's magazine.
  Store("countgun2", 0);
  Weapons().Gun3();
  EXPECT_TRUE(Active("/Models/M16"));
  EXPECT_FALSE(Active("/Models/Uzi"));
  EXPECT_EQ(LoadedIcons("/Magazine2"), 0);
  EXPECT_EQ(LoadedIcons("/Magazine3"), kMagazine);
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
  EXPECT_EQ(Flying("/Pools/Bullets"), 1);
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
  EXPECT_FALSE(Active("/Clip/Slot5/Icon"));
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
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
  Move(kField2);
  Seconds(0.5);
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
  Up(kField2);
  Frames(1);
  Down(kField2);
  Frames(1);
  EXPECT_EQ(LoadedIcons("/Clip"), 4);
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
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
  Up(kField);
  Seconds(0.25);
  Down(kField);
  Frames(1);
  EXPECT_EQ(LoadedIcons("/Clip"), 4);
}

TEST_F(ShotTest, APressOverAUiControlLyingOnTheShootingAreaNeverFires) {
  Store("countgun2", 10);
  Start();
  const glm::vec3 before = Weapons().point;
  Down(kPanel);
  Frames(1);
  // The area under the panel got the press, but nothing fired.
  EXPECT_TRUE(Weapons().touching);
  EXPECT_EQ(Flying("/Pools/Bullets"), 0);
  EXPECT_EQ(LoadedIcons("/Clip"), 6);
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
    EXPECT_EQ(Flying("/Pools/Bullets2"), 0);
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
  ASSERT_EQ(LoadedIcons("/Clip"), 5);
  // A finger comes to rest on the bomb button: the bomb is armed, its drag icon shows at the pointer.
  Down(kBoomButton, 0);
  Seconds(3.0);
  EXPECT_TRUE(Weapons().istouchbuttonboom);
  EXPECT_TRUE(Active("/Drags/Boom"));
  ExpectNear(Where("/Drags/Boom"), kBoomButton);
  // Aiming follows the pointer, which is over the shooting area too.
  EXPECT_TRUE(Weapons().isTouchEnter);
  ExpectAimedAt(*Find("/Aim/ShotGun"), kBoomButton);
  // Nothing else runs while the finger rests there: not even the reload of an idle clip.
  Weapons().touching = false;
  Seconds(2.0);
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
  // Dragged off the button, the icon follows, and after the throw the clip reloads.
  Move(kField, 0);
  Frames(1);
  ExpectNear(Where("/Drags/Boom"), kField);
  Up(kField, 0);
  Seconds(1.5);
  EXPECT_EQ(Stored("countboom"), 1);
  EXPECT_EQ(LoadedIcons("/Clip"), 6);
}

TEST_F(ShotTest, TheShotgunReloadsItsFirstShellAfterAPressAndTheNextOnesFaster) {
  Start();
  for (int i = 0; i < 2; ++i) {
    Down(kField);
    Frames(1);
    Up(kField);
    Seconds(0.25);
  }
  ASSERT_EQ(LoadedIcons("/Clip"), 4);
  // 0.25 s have passed since the release: the first shell comes 1.4 s after it, the next 0.6 s later.
  Seconds(1.4 - 0.25 - 0.1);
  EXPECT_EQ(LoadedIcons("/Clip"), 4);
  Seconds(0.2);
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
  Seconds(0.6);
  EXPECT_EQ(LoadedIcons("/Clip"), 6);
}

// --- The automatic guns ---

TEST_F(ShotTest, TheUziFiresWhileHeldAndNLoadedCartridgesGiveNMinusOneShots) {
  Store("countgun2", 10);
  Start();
  Weapons().Gun2();
  ASSERT_EQ(LoadedIcons("/Magazine2"), kMagazine);
  Down(kField);
  Frames(1);
  // The burst's first tick comes at once: one cartridge spent, one bullet toward a spread point.
  EXPECT_EQ(Stored("countgun2"), 9);
  EXPECT_EQ(LoadedIcons("/Magazine2"), 4);
  EXPECT_EQ(Flying("/Pools/Bullets2"), 1);
  EXPECT_TRUE(GunBool("Uzi", "Body"));
  // The aim marker follows the held pointer, keeping its own depth.
  EXPECT_NEAR(Where("/Marker2").x, kField.x, 1e-3f);
  EXPECT_NEAR(Where("/Marker2").z, 0.5f, 1e-6f);
  const glm::vec3 spread = Where("/Marker2/P" + std::to_string(Weapons().indexpoint2));
  ExpectNear(Where("/BulletTargets/Bullets20"), {spread.x, spread.y});
  // Ticks every 0.1 s: four shots from five cartridges, and the stock has lost all five.
  Seconds(0.6);
  EXPECT_EQ(LoadedIcons("/Magazine2"), 0);
  EXPECT_EQ(Stored("countgun2"), 5);
  // Held on, the empty magazine is loaded 1.5 s later and firing goes on.
  Seconds(1.6);
  EXPECT_LT(LoadedIcons("/Magazine2"), kMagazine);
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
    EXPECT_EQ(Active("/Ui/BuyAmmo"), c.offered);
    if (c.offered) {
      EXPECT_EQ(Flying("/Pools/Bullets2"), 0);
      EXPECT_EQ(Stored("countgun2"), 0);
      // Hidden by the player, it comes back at the next dry tick while the finger stays down.
      Find("/Ui/BuyAmmo")->Hide();
      Seconds(0.2);
      EXPECT_TRUE(Active("/Ui/BuyAmmo"));
    }
    Up(kField);
    Frames(1);
  }
}

TEST_F(ShotTest, ArmingAnItemHoldsAutomaticFireAndTheReleaseThrowsItWherever) {
  Store("countgun3", 20);
  Store("countboom", 2);
  Start();
  Weapons().Gun3();
  // The press on the bomb button also reaches the shooting area below it.
  Down(kBoomButton);
  Frames(1);
  ASSERT_TRUE(Weapons().touching);
  ASSERT_TRUE(Weapons().istouchbuttonboom);
  Move(kField);
  Seconds(1.0);
  EXPECT_EQ(Stored("countgun3"), 20);
  EXPECT_EQ(Flying("/Pools/Bullets3"), 0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun3, 0.3f);
  ExpectNear(Where("/Drags/Boom"), kField);
  // Released on the play field: the bomb flies there and one is gone from the stored stock, saved.
  Up(kField);
  Frames(1);
  EXPECT_FALSE(Weapons().istouchbuttonboom);
  EXPECT_FALSE(Weapons().checkclickboom);
  EXPECT_FALSE(Active("/Drags/Boom"));
  EXPECT_EQ(Stored("countboom"), 1);
  EXPECT_FALSE(settings.HasPendingWrites());
  ExpectNear(Where("/Thrower/Target"), kField);
  EXPECT_EQ(Find("/Canvas/BoomCount")->GetComponent<lk::UiText>()->text, "1");
}

TEST_F(ShotTest, WithoutStockTheItemButtonOnlyHoldsAndTheGunKeepsFiring) {
  Store("countgun3", 20);
  Store("countboom", 0);
  Start();
  const glm::vec3 thrower = Where("/Thrower/Target");
  Weapons().Gun3();
  Down(kBoomButton);
  Frames(1);
  EXPECT_TRUE(Weapons().checkclickboom);
  EXPECT_FALSE(Weapons().istouchbuttonboom);
  Move(kField);
  Seconds(0.5);
  EXPECT_LT(Stored("countgun3"), 20);
  Up(kField);
  Frames(1);
  EXPECT_EQ(Stored("countboom"), 0);
  EXPECT_FALSE(Weapons().checkclickboom);
  EXPECT_EQ(Where("/Thrower/Target"), thrower);
}

TEST_F(ShotTest, AnItemWhoseStockWasTakenWhileHeldIsNotThrownAndStockStaysAtZero) {
  Store("countfire", 1);
  Start();
  const glm::vec3 thrower = Where("/Thrower/Target");
  Weapons().Clickdown(Shot::kItemFire);
  ASSERT_TRUE(Weapons().istouchbuttonfire);
  Store("countfire", 0);
  Weapons().Clickup(Shot::kItemFire);
  EXPECT_EQ(Stored("countfire"), 0);
  EXPECT_FALSE(Weapons().istouchbuttonfire);
  EXPECT_FALSE(Weapons().checkclickfire);
  EXPECT_EQ(Where("/Thrower/Target"), thrower);
}

// The three items behave alike through their buttons: held with stock they are armed and their drag icon
// follows the pointer; released they fly to the pointer and one is gone from the saved stock.
struct ItemCase {
  const char* name;
  int index;
  const char* stockKey;
  bool Shot::*held;
  bool Shot::*armed;
  const char* dragIcon;
};
void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << c.name;
}
class ItemThrow : public ShotTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemThrow, HeldWithStockItArmsFollowsThePointerAndIsThrownOnRelease) {
  const ItemCase& c = GetParam();
  Store(c.stockKey, 2);
  Start();
  Move(kField2);
  Frames(1);
  Weapons().Clickdown(c.index);
  EXPECT_TRUE(Weapons().*c.held);
  EXPECT_TRUE(Weapons().*c.armed);
  Frames(1);
  EXPECT_TRUE(Active(c.dragIcon));
  ExpectNear(Where(c.dragIcon), kField2);
  Weapons().Clickup(c.index);
  EXPECT_FALSE(Weapons().*c.held);
  EXPECT_FALSE(Weapons().*c.armed);
  EXPECT_EQ(Stored(c.stockKey), 1);
  EXPECT_FALSE(settings.HasPendingWrites());
  ExpectNear(Where("/Thrower/Target"), kField2);
  Frames(1);
  EXPECT_FALSE(Active(c.dragIcon));
  // Without stock the button only holds: nothing is armed, thrown or spent.
  Store(c.stockKey, 0);
  Weapons().Clickdown(c.index);
  EXPECT_TRUE(Weapons().*c.held);
  EXPECT_FALSE(Weapons().*c.armed);
  Weapons().Clickup(c.index);
  EXPECT_EQ(Stored(c.stockKey), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemThrow,
                         ::testing::Values(ItemCase{"bomb", 1, "countboom", &Shot::checkclickboom,
                                                    &Shot::istouchbuttonboom, "/Drags/Boom"},
                                           ItemCase{"fire_bottle", 2, "countfire", &Shot::checkclickfire,
                                                    &Shot::istouchbuttonfire, "/Drags/Fire"},
                                           ItemCase{"freezer", 3, "counttulanh", &Shot::checkclicktulanh,
                                                    &Shot::istouchbuttontulanh, "/Drags/Tulanh"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, UnknownItemIndicesDoNothing) {
  Store("countboom", 3);
  Start();
  for (int index : {0, 4, -1}) {
    Weapons().Clickdown(index);
    Weapons().Clickup(index);
  }
  EXPECT_FALSE(Weapons().checkclickboom || Weapons().checkclickfire || Weapons().checkclicktulanh);
  EXPECT_EQ(Stored("countboom"), 3);
}

// --- Suspended firing, gifts, frozen aim ---

TEST_F(ShotTest, OnAUfoLevelTheSpawnersSuspensionSurvivesStartUpAndBlocksEveryPress) {
  Store("countgun2", 10);
  Start("level5");
  ASSERT_TRUE(Weapons().isstoptouche);
  Down(kField, 0);
  Frames(1);
  EXPECT_EQ(Flying("/Pools/Bullets"), 0);
  EXPECT_EQ(LoadedIcons("/Clip"), 6);
  Up(kField, 0);
  Frames(1);
  // Neither do the automatic guns fire nor load an empty magazine.
  Store("countgun2", 0);
  Weapons().Gun2();
  Store("countgun2", 10);
  Down(kField, 0);
  Seconds(2.0);
  EXPECT_EQ(Stored("countgun2"), 10);
  EXPECT_EQ(LoadedIcons("/Magazine2"), 0);
  Up(kField, 0);
  Frames(1);
  // Once the waves start, presses fire again.
  Weapons().isstoptouche = false;
  Weapons().Gun1();
  Down(kField, 0);
  Frames(1);
  EXPECT_EQ(Flying("/Pools/Bullets"), 1);
}

TEST_F(ShotTest, AWaitingGiftHoldsTheShotgunAndSwitchingTheAreaOffStopsPresses) {
  Start();
  const glm::vec3 before = Weapons().point;
  Weapons().isgift = true;
  Down(kField);
  Frames(1);
  EXPECT_EQ(LoadedIcons("/Clip"), 6);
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
  EXPECT_EQ(LoadedIcons("/Clip"), 5);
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

// --- On the guns level: reloads, magazines and bullets with the whole set of pools ---

namespace guns {

const glm::vec2 kField{4.0f, 0.0f};

class ShotGunsTest : public GunsTest {
 protected:
  // Leaves only the first `shells` shells of the shotgun clip loaded.
  void KeepShells(int shells) {
    const lk::Object* clip = Find("/Clip");
    for (std::size_t i = static_cast<std::size_t>(shells); i < clip->ChildCount(); ++i)
      clip->Child(i)->Child(0)->Hide();
  }
};

TEST_F(ShotGunsTest, AHeldPressStopsTheShotgunReloadAndTheFirstShellReturnsOnePointFourSecondsAfterRelease) {
  Start();
  ASSERT_EQ(Loaded("/Clip"), 6);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(3.0);
  EXPECT_EQ(Loaded("/Clip"), 5) << "no reload while the press is held with shells left";
  Up(kField);
  Frames(1);
  Seconds(1.4 - 2 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(3 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 6);
  EXPECT_EQ(Played().CountPlays("shotgun_shot"), 1);
}

TEST_F(ShotGunsTest, AnEmptiedClipReloadsItsFirstShellAfterOnePointFourSecondsHeldAndTheRestEveryPointSix) {
  Start();
  KeepShells(1);
  Down(kField);
  Frames(1);
  ASSERT_EQ(Loaded("/Clip"), 0);
  Seconds(1.4 - 2 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 0);
  Seconds(3 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 1) << "the first shell returns while the press is still held";
  Seconds(1.0);
  EXPECT_EQ(Loaded("/Clip"), 1) << "held with a shell: the reload waits";
  Up(kField);
  Frames(1);
  for (int shells = 2; shells <= 6; ++shells) {
    Seconds(0.6 - 2 * kFrame);
    EXPECT_EQ(Loaded("/Clip"), shells - 1);
    Seconds(2 * kFrame);
    EXPECT_EQ(Loaded("/Clip"), shells);
  }
  Seconds(2.0);
  EXPECT_EQ(Loaded("/Clip"), 6) << "a full clip stays full";
}

TEST_F(ShotGunsTest, APressWithinTheShotgunsMinimumIntervalFiresNothingAndSpendsNoShell) {
  Start();
  Down(kField);
  Frames(1);
  Up(kField);
  Frames(2);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 1);
  Up(kField);
  Seconds(0.25);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 4);
  EXPECT_EQ(Played().CountPlays("shotgun_shot"), 2);
}

TEST_F(ShotGunsTest, FortyFiveUziRoundsGiveTwentyNineShotsThenFourteenFromTheSecondMagazine) {
  Store("countgun2", 45);
  Start();
  Weapons().Gun2();
  EXPECT_EQ(Loaded("/Magazine2"), 30);
  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29);
  EXPECT_EQ(Stored("countgun2"), 15);

  // Released, so that the new magazine can be counted before the next tick spends from it.
  Up(kField);
  const double emptied = engine.GetTime().time;
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") > 0; }));
  EXPECT_NEAR(engine.GetTime().time - emptied, 1.5, 2 * kFrame);
  EXPECT_EQ(Loaded("/Magazine2"), 15);
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29) << "loading fires nothing";

  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29 + 14);
  EXPECT_EQ(Stored("countgun2"), 0);
  Seconds(3.0);
  EXPECT_EQ(Loaded("/Magazine2"), 0) << "no stock: nothing more is loaded";
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 43);
}

// Each tick spends a cartridge first and fires only while one is still loaded: a magazine of n cartridges
// gives n - 1 shots and the stock loses all n.
struct CartridgeCase {
  int cartridges;
  int shots;
};
void PrintTo(const CartridgeCase& c, std::ostream* os) {
  *os << c.cartridges << " cartridges";
}
class CartridgesToShots : public ShotGunsTest, public ::testing::WithParamInterface<CartridgeCase> {};

TEST_P(CartridgesToShots, NLoadedCartridgesGiveNMinusOneShotsAndSpendTheWholeStock) {
  const CartridgeCase& c = GetParam();
  Store("countgun2", c.cartridges);
  Start();
  Weapons().Gun2();
  ASSERT_EQ(Loaded("/Magazine2"), c.cartridges);
  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  Seconds(1.0);
  EXPECT_EQ(Played().CountPlays("uzi_shot"), c.shots);
  EXPECT_EQ(Stored("countgun2"), 0);
  EXPECT_EQ(ActiveIn("/Pools/Bullets2"), 0) << "every bullet has landed";
}

INSTANTIATE_TEST_SUITE_P(Magazines, CartridgesToShots,
                         ::testing::Values(CartridgeCase{1, 0}, CartridgeCase{5, 4}, CartridgeCase{30, 29}),
                         [](const auto& info) { return std::to_string(info.param.cartridges); });

// A UFO level takes the stock while a magazine is still loaded: the loaded cartridges still fire, but no
// spent cartridge drives the stored stock below 0, for either automatic gun.
struct TakenStockCase {
  const char* name;
  int gun;
  const char* key;
  const char* magazine;
  const char* shotClip;
};
void PrintTo(const TakenStockCase& c, std::ostream* os) {
  *os << c.name;
}
class StockTakenWhileLoaded : public ShotGunsTest, public ::testing::WithParamInterface<TakenStockCase> {};

TEST_P(StockTakenWhileLoaded, TheStoredStockNeverGoesBelowZero) {
  const TakenStockCase& c = GetParam();
  Store(c.key, 4);
  Start();
  c.gun == 2 ? Weapons().Gun2() : Weapons().Gun3();
  ASSERT_EQ(Loaded(c.magazine), 4);
  Store(c.key, 0);
  Down(kField);
  int lowest = 0;
  ASSERT_TRUE(RunUntil([&] {
    lowest = std::min(lowest, Stored(c.key));
    return Loaded(c.magazine) == 0;
  }));
  Seconds(2.0);
  lowest = std::min(lowest, Stored(c.key));
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(Stored(c.key), 0);
  EXPECT_EQ(Played().CountPlays(c.shotClip), 3) << "the loaded cartridges fire as before";
  EXPECT_EQ(Loaded(c.magazine), 0) << "with no stock nothing is loaded again";
}

INSTANTIATE_TEST_SUITE_P(Guns, StockTakenWhileLoaded,
                         ::testing::Values(TakenStockCase{"uzi", 2, "countgun2", "/Magazine2", "uzi_shot"},
                                           TakenStockCase{"m16", 3, "countgun3", "/Magazine3", "m16_shot"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bullet goes back to its gun's free list when it puts itself away, once, however often it is put away.
TEST_F(ShotGunsTest, ABulletIsGivenBackToItsListOnce) {
  Start();
  const std::size_t free = Weapons().Bullet.size();
  Down(kField);
  Frames(1);
  Up(kField);
  ASSERT_EQ(Weapons().Bullet.size(), free - 1) << "a bullet in flight is out of the list";
  ASSERT_TRUE(RunUntil([&] { return ActiveIn("/Pools/Bullets") == 0; }));
  EXPECT_EQ(Weapons().Bullet.size(), free);
  lk::Object* bullet = Find("/Pools/Bullets")->Child(0);
  const auto listed = [&] {
    return std::count_if(Weapons().Bullet.begin(), Weapons().Bullet.end(),
                         [&](const lk::Ref<lk::Object>& r) { return r == bullet; });
  };
  EXPECT_EQ(listed(), 1);
  bullet->SetActive(true);
  bullet->SetActive(false);
  bullet->SetActive(true);
  bullet->SetActive(false);
  EXPECT_EQ(listed(), 1);
  EXPECT_EQ(Weapons().Bullet.size(), free);
}

TEST_F(ShotGunsTest, TheM16FiresAtItsSpreadPointsAndSwitchingGunsRefillsBothMagazines) {
  Store("countgun2", 40);
  Store("countgun3", 3);
  Start();
  Weapons().Gun3();
  ASSERT_EQ(Loaded("/Magazine3"), 3);
  Down(kField);
  Frames(1);
  bool atSpreadPoint = false;
  const lk::Object* spread = Find("/Marker3");
  for (std::size_t i = 0; i < spread->ChildCount(); ++i)
    atSpreadPoint = atSpreadPoint || lk::SamePosition(spread->Child(i)->GetTransform().Position(),
                                                      Where("/BulletTargets/Bullets30"));
  EXPECT_TRUE(atSpreadPoint);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine3") == 1; }));
  EXPECT_EQ(Played().CountPlays("m16_shot"), 2);
  EXPECT_EQ(Stored("countgun3"), 1);
  Up(kField);
  Frames(1);
  Weapons().Gun2();
  Weapons().Gun3();
  EXPECT_EQ(Loaded("/Magazine2"), 30);
  EXPECT_EQ(Loaded("/Magazine3"), 1);
}

// With a fire interval of 0.5 s, a burst that starts its timer at 0.3 s fires its first shot once the press
// has been held for more than 0.2 s; each way of stopping the burst starts the next one at 0.3 s again.
TEST_F(ShotGunsTest, EveryBurstStartsItsFireTimerAtPointThree) {
  Store("countgun2", 20);
  Store("countboom", 1);
  Start();
  Weapons().Gun2();
  Weapons().timerdelaygun2 = 0.5f;
  auto burst = [&](const char* why) {
    const int before = Played().CountPlays("uzi_shot");
    Seconds(0.2 - 2 * kFrame);
    EXPECT_EQ(Played().CountPlays("uzi_shot"), before) << why;
    Seconds(3 * kFrame);
    EXPECT_EQ(Played().CountPlays("uzi_shot"), before + 1) << why;
  };
  Down(kField);
  Frames(1);
  Seconds(kFrame);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f + 2 * kFrame);
  Up(kField);
  Frames(1);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "released";
  Down(kField);
  burst("after a release");

  Weapons().Clickdown(1);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "an item armed";
  const int held = Played().CountPlays("uzi_shot");
  Weapons().istouchbuttonboom = false;
  Weapons().checkclickboom = false;
  burst("after disarming");
  EXPECT_EQ(Played().CountPlays("uzi_shot"), held + 1);

  Weapons().isstoptouche = true;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "firing suspended";
  Weapons().isstoptouche = false;
  burst("after the suspension");
}

}  // namespace guns

}  // namespace
}  // namespace lanekeep::test
