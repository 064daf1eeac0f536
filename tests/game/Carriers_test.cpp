// The item UFO and the balloon on the real engine: a small sky with one UFO, its waypoints and drops, one
// balloon and its coins, and blasts the tests tag and put where the carrier flies.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "game/GameFixture.h"
#include "game/items/FlyCoin.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/items/SetUFO.h"
#include "game/level/ManagerScore.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

using Keys = std::map<std::string, int>;

// Tests drive the carriers by hand through the helpers below: StartSky() first, then a Bring call,
// then a tagged blast and a few frames for the contact to be handled. ClearBlasts() comes before
// the next hit.
class CarriersTest : public GameTest {
 protected:
  CarriersTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-carriers") {}

  // Keys are written before the level loads, so scripts that read them while starting see the
  // test's values. The load time is noted before the first frame runs, which makes it the zero
  // point for the spawners' delays.
  void StartSky(const Keys& keys) {
    for (const auto& [key, value] : keys)
      settings.Write(key, value);
    settings.Save();
    Load("carriers");
    loadedAt = engine.GetTime().time;
    Frames(1);
  }
  lk::Object& Ufo() const { return *Find("/UFO/ItemUFO"); }
  FlyUFO& UfoScript() const { return *Ufo().GetComponent<FlyUFO>(); }
  lk::Object& Balloon() const { return *Find("/Balloons/Balloon"); }
  // Brings the UFO in now, as its spawner's delayed call does.
  void BringUfo() {
    // Calling the spawner directly spares each test the ten seconds of the first delay.
    Find("/UFO")->GetComponent<SetUFO>()->Set();
    Frames(1);
  }
  void BringBalloon() {
    Find("/Balloons")->GetComponent<FlyCoin>()->FlyBalloon();
    Frames(1);
  }
  // Shows blast `n` with `tag` on the carrier; the next physics step reports the contact.
  void Blast(int n, const std::string& tag, const lk::Object& on) {
    lk::Object* blast = Find("/Blasts/Blast" + std::to_string(n));
    // Tag and position are set while the blast is still hidden. Shown first, it could be met at
    // its old place or under the tag of the previous case.
    blast->SetTag(tag);
    blast->GetTransform().SetPosition(on.GetTransform().Position());
    blast->Show();
  }
  // The frames after hiding let the old contact end, so that showing the same blast again counts
  // as a new one.
  void ClearBlasts() {
    for (int n : {1, 2})
      Find("/Blasts/Blast" + std::to_string(n))->Hide();
    Frames(2);
  }
  std::string Label(const std::string& button) const {
    return Get<lk::UiText>("/Canvas/" + button + "/Count")->Text();
  }

  double loadedAt = 0.0;
};

// ---- The item UFO ----

struct HitCase {
  const char* tag;
  bool pays;
};

TEST_F(CarriersTest, EveryPlayerBlastPaysTheSameAndOtherContactsLeaveTheUfoFlying) {
  // The first five tags pay and the last three do not, so the expected stock climbs from 1 to 5
  // and then stays at 5.
  const HitCase cases[] = {{"bum", true},     {"bum2", true},        {"bum3", true}, {"bumboom", true},
                           {"bumfire", true}, {"itemtulanh", false}, {"", false},    {"coin", false}};
  // The bomb is the only kind owned, which leaves the random draw a single outcome and lets every
  // payment be read from countboom.
  StartSky({{"boom", 1}, {"countboom", 0}});
  int paid = 0;
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.tag);
    BringUfo();
    ASSERT_TRUE(Ufo().ActiveSelf());
    Blast(1, c.tag, Ufo());
    Frames(3);
    if (c.pays) ++paid;
    EXPECT_EQ(settings.Read("countboom"), paid);
    EXPECT_EQ(OnDisk("countboom"), paid) << "a payment is saved at once";
    EXPECT_EQ(Label("Boom"), std::to_string(paid));
    EXPECT_EQ(Ufo().ActiveSelf(), !c.pays) << "a player's blast hides the UFO; nothing else does";
    ClearBlasts();
    // After a contact that does not pay, the UFO is still flying. Hiding it gives the next case a
    // fresh flight.
    Ufo().Hide();
  }
}

TEST_F(CarriersTest, OnePaymentPerFlightAndTheDropFliesToItsButtonWithoutPayingAgain) {
  StartSky({{"boom", 1}, {"countboom", 3}});
  BringUfo();
  // Taken before the blast, because the drop has to appear where the UFO was hit.
  const glm::vec3 hitAt = Ufo().GetTransform().Position();
  Blast(1, "bum", Ufo());
  Blast(2, "bumboom", Ufo());
  Frames(3);
  EXPECT_EQ(settings.Read("countboom"), 4) << "two blasts in one step pay once";
  EXPECT_FALSE(Ufo().ActiveSelf());
  // The only bomb drops are Boom0 and Boom1; the draw never takes the last one.
  lk::Object* drop = Find("/Drops/Boom/Boom0");
  ASSERT_TRUE(drop->ActiveSelf());
  EXPECT_FALSE(Find("/Drops/Boom/Boom1")->ActiveSelf());
  // The 0.1 leaves room for movement during the three frames: at 2 units a second the UFO alone
  // covers that much.
  EXPECT_NEAR(drop->GetTransform().Position().x, hitAt.x, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return !drop->ActiveSelf(); }, 5.0)) << "the drop reaches its button and hides";
  EXPECT_EQ(settings.Read("countboom"), 4) << "the drop shows the payment; it pays nothing itself";

  ClearBlasts();
  BringUfo();
  // Checked before the second blast is shown, so it proves that the new flight itself cleared the
  // flag.
  EXPECT_FALSE(UfoScript().iseam) << "a new flight may pay again";
  Blast(1, "bum3", Ufo());
  Frames(3);
  EXPECT_EQ(settings.Read("countboom"), 5);
}

TEST_F(CarriersTest, APlayerOwningOnlyTheUziGets32CartridgesPerDrop) {
  StartSky({{"gun2", 1}, {"countgun2", 5}});
  // The stock goes 37, 69, 101, 133. What a drop holds is drawn at random, so several flights are
  // made to show that the draw keeps to the kind owned; the other counts must still be 0 at the
  // end.
  for (int flight = 1; flight <= 4; ++flight) {
    BringUfo();
    Blast(1, "bum", Ufo());
    Frames(3);
    EXPECT_EQ(settings.Read("countgun2"), 5 + 32 * flight);
    EXPECT_EQ(Label("Gun2"), std::to_string(5 + 32 * flight));
    ClearBlasts();
  }
  EXPECT_EQ(settings.Read("countboom"), 0);
  EXPECT_EQ(settings.Read("countgun3"), 0);
}

TEST_F(CarriersTest, AHitWithNoKindOwnedOnlyHidesTheUfo) {
  // With no keys stored there is nothing to draw from, and the hit must cope with that empty
  // choice.
  StartSky({});
  BringUfo();
  Blast(1, "bum", Ufo());
  Frames(3);
  EXPECT_FALSE(Ufo().ActiveSelf());
  for (const char* key : {"countboom", "countfire", "counttulanh", "countgun2", "countgun3"})
    EXPECT_EQ(settings.Read(key), 0) << key;
}

TEST_F(CarriersTest, RandomTargetsAreWaypointsZeroToNineNeverTheExit) {
  StartSky({});
  BringUfo();
  FlyUFO& ufo = UfoScript();
  std::set<int> drawn;
  // If the ten waypoints are equally likely, the chance of missing one in 2000 draws is
  // practically nil, so a missing number means that it cannot be drawn.
  for (int i = 0; i < 2000; ++i) {
    ufo.GetTarget();
    const glm::vec3 at = ufo.target->GetTransform().Position();
    for (int w = 0; w < 11; ++w) {
      // The target is matched by place and not by identity, so the waypoints of the fixture must
      // all stand at different positions.
      if (lk::SamePosition(at, Find("/Points/W" + std::to_string(w))->GetTransform().Position()))
        drawn.insert(w);
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(CarriersTest, TheUfoFliesFromWaypointToWaypointAtItsSpeed) {
  StartSky({});
  BringUfo();
  const glm::vec3 before = Ufo().GetTransform().Position();
  Frames(30);
  // This is the straight line between start and end, expected to be 1 unit after 30 frames. A turn
  // at a waypoint on the way would make it shorter than the path flown.
  const float moved = glm::length(Ufo().GetTransform().Position() - before);
  EXPECT_NEAR(moved, 2.0f * 30 * kFrame, 0.05f) << "speed 2 u/s for half a second, never past a waypoint";
}

// ---- The balloon ----

TEST_F(CarriersTest, OnlyAShotgunHitPaysTheBalloonAndOnlyOnce) {
  StartSky({});
  BringBalloon();
  // Read after StartSky(), since the instance belongs to the loaded level.
  ManagerScore& score = *ManagerScore::Instance;
  const int start = score.scoreTarget;
  // The blasts that must not pay come first, while the balloon is still unhit; after the shotgun's
  // hit they would prove nothing.
  for (const char* tag : {"bum2", "bum3", "bumboom", "bumfire"}) {
    Blast(1, tag, Balloon());
    Frames(3);
    EXPECT_EQ(score.scoreTarget, start) << tag;
    ClearBlasts();
  }
  Blast(1, "bum", Balloon());
  Frames(3);
  EXPECT_EQ(score.scoreTarget, start + FlyflowSin::kCoins);
  EXPECT_TRUE(Find("/Coins/C1")->ActiveSelf()) << "a coin is released";
  EXPECT_TRUE(Balloon().ActiveSelf()) << "the hidden balloon drifts on";
  ClearBlasts();
  Blast(1, "bum", Balloon());
  Frames(3);
  EXPECT_EQ(score.scoreTarget, start + FlyflowSin::kCoins) << "a second shotgun hit pays nothing";
  EXPECT_FALSE(Find("/Coins/C2")->ActiveSelf());
}

TEST_F(CarriersTest, TheBalloonDriftsRightAndLeavesPastItsEndPoint) {
  StartSky({});
  BringBalloon();
  ASSERT_TRUE(Balloon().ActiveSelf());
  const float x0 = Balloon().GetTransform().Position().x;
  Seconds(2.0);
  // Two units in two seconds, so the drift is one unit a second. Only x is compared, as the sine
  // moves y.
  EXPECT_NEAR(Balloon().GetTransform().Position().x - x0, 2.0f, 0.05f);
  EXPECT_NEAR(Balloon().GetTransform().Position().y, -3.0f, 0.21f) << "the sine stays within its magnitude";
  EXPECT_TRUE(RunUntil([&] { return !Balloon().ActiveSelf(); }, 14.0));
}

// ---- The spawners' timing ----

TEST_F(CarriersTest, TheFirstUfoComesAtTenSecondsAndTheFirstBalloonAtForty) {
  StartSky({});
  // The result of the wait is not needed: if the UFO failed to come, the clock would stand near 60
  // s and the next check would fail.
  RunUntil([&] { return Ufo().ActiveSelf(); }, 60.0);
  EXPECT_NEAR(engine.GetTime().time - loadedAt, SetUFO::kFirstDelay, 0.05);
  // This wait goes on from the UFO's arrival, about 30 s before the balloon is due, but the delay
  // is still measured from the load.
  RunUntil([&] { return Balloon().ActiveSelf(); }, 60.0);
  EXPECT_NEAR(engine.GetTime().time - loadedAt, FlyCoin::kFirstDelay, 0.05);
}

}  // namespace
}  // namespace lanekeep::test
