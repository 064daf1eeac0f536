// The carriers' content checks on small level scenes: a sound sky, one with faults, and the arrival UFO
// on a UFO level and on a plain one.
#include "game/misc/ContentCheckerCarriers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameFixture.h"

namespace lanekeep::test {
namespace {

using Lines = std::vector<std::string>;

// The checks read a loaded scene, so each test names a scene file of the fixture folder and
// compares the returned lines as a whole vector: a missing, extra or reordered line fails it.
class ContentCheckerCarriersTest : public GameTest {
 protected:
  ContentCheckerCarriersTest()
      : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-content-carriers") {}

  Lines Check(const std::string& name) {
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // recorded here and the work goes on.
    EXPECT_TRUE(systems->Scenes().LoadSceneNow(name));
    lk::Scene* scene = engine.FindScene(name);
    // A scene that was not found becomes a line of its own, which no test expects, instead of a
    // null dereference.
    return scene ? ContentCheckerCarriers::Check(*scene, name) : Lines{"no scene"};
  }
};

// Level 2 is not among the UFO levels, so having no arrival UFO is right there.
TEST_F(ContentCheckerCarriersTest, SoundCarriersOnAPlainLevelGiveNoLine) {
  EXPECT_EQ(Check("level2"), Lines{});
}

TEST_F(ContentCheckerCarriersTest, WaypointsDropTagsAndTheBalloonsEndAreChecked) {
  EXPECT_EQ(
      Check("level3"),
      (Lines{
          "/UFO/ItemUFO: SumPointUFO: 10 waypoints, need 11 (0 to 9 for the flight, 10 the exit)",
          "/Drops/Boom/Boom1: tag: \"itemfire\", a drop of BoomTrsSum needs \"itemboom\"",
          "/Balloons/Balloon: Poend: must lie right of every entry point; the balloon drifts right to it"}));
}

TEST_F(ContentCheckerCarriersTest, TheArrivalUfoBelongsToTheUfoLevelsAndOnlyThere) {
  EXPECT_EQ(
      Check("level5"),
      Lines{"/: UfoSetShot: a UFO level needs exactly one arrival UFO, found 0; its waves wait for it"});
  EXPECT_EQ(Check("level6"),
            Lines{"/Arrival: UfoSetShot: only the UFO levels (5, 10, 15, 23, 28) have an arrival UFO"});
  EXPECT_EQ(Check("level10"), Lines{});
}

}  // namespace
}  // namespace lanekeep::test
