// The content checker's bands of what a level should hold, on broken copies of the clean level: each value
// outside its band gives exactly its one line, values at the ends of the bands and a gun enemy that never
// strikes give none, and the view the spawn points are measured against is the scene's own camera.
#include "game/misc/ContentCheckerRanges.h"

#include "game/ContentCheckerFixture.h"

namespace lanekeep::test {
namespace {

// These helpers return references into the scene being edited, so the tables below can assign
// through them. A misspelled object name throws.
Json& Wave(Json& scene, const std::string& wave) {
  return Child(Root(scene, "Enemies"), wave);
}
// The enemy most cases break. It stands in the first wave, so the expected paths begin with
// /Enemies/Wave1/Goblin2.
Json& Goblin2(Json& scene) {
  return Child(Wave(scene, "Wave1"), "Goblin2");
}
// The first component is the enemy's GoblinControler. Indexing with a key that does not exist adds
// it, so a misspelled field would leave the real value sound and the case would fail for want of
// its line.
Json& EnemyField(Json& scene, const char* field) {
  return Goblin2(scene)["components"][0][field];
}
Json& Lane(Json& scene, const std::string& name) {
  return Child(Root(scene, "Lanes"), name);
}

// The body's strike: the house fill one blow takes.
void SetBlow(Json& enemy, double blow) {
  // Child 0 is the enemy's body, and the strike is added there after its Animator. That is why the
  // expected lines for a blow end their path in /Body.
  enemy["children"][0]["components"].push_back({{"type", "SetP"}, {"dameAttackHouse", blow}});
}

// A component on a new root of the scene, inactive like the pooled objects it stands for.
void AddObjectWith(Json& scene, const std::string& name, Json component) {
  // The component is moved into the new object, so the caller's temporary is not copied.
  scene["objects"].push_back({{"name", name}, {"active", false}, {"components", {std::move(component)}}});
}

// More spawn points on lane 3, so that a wave may grow past the clean level's three.
void AddSpawnPoints(Json& scene, int count) {
  // For 14 points x runs from 10.4 to 11.7, inside the allowed 9.389 to 14.889, and y is the
  // height of lane 3's target, so the new points give no line themselves.
  for (int i = 0; i < count; ++i) {
    // The index makes the names unique, and the "x" keeps them apart from the clean level's own:
    // number 2 becomes "P32x2", not a second "P32".
    const std::string name = "P3" + std::to_string(i % 10) + "x" + std::to_string(i);
    Root(scene, "Lanes")["children"].push_back({{"name", name}, {"position", {10.4 + 0.1 * i, -0.9}}});
    // The object alone is not enough: the spawner uses the points listed by path in PointRandom.
    Spawner(scene)["PointRandom"].push_back("/Lanes/" + name);
  }
}

// No additions are needed; the name keeps these tests apart from the table's, which use their own
// fixture.
class ContentCheckerRangesTest : public ContentCheckerTest {};

// All the end values go into one scene, because a sound value gives nothing: an empty result
// proves the lot at once. A failure prints the line of the value that was refused.
TEST_F(ContentCheckerRangesTest, ValuesAtTheEndsOfTheirBandsGiveNoLine) {
  EXPECT_EQ(CheckEdited([](Json& s) {
              Json& low = Child(Wave(s, "Wave1"), "Goblin2")["components"][0];
              // Goblin2 takes the lower ends of the bands for health, speed, coins and blow.
              low.update({{"dameGoblin", 20}, {"speed", 0.2}, {"CoinIndex", 1}});
              SetBlow(Child(Wave(s, "Wave1"), "Goblin2"), 0.002);
              Json& high = Child(Wave(s, "Wave1"), "Goblin3")["components"][0];
              // Goblin3 takes the upper ends of the same four bands, so the ends themselves must
              // count as inside.
              high.update({{"dameGoblin", 1000}, {"speed", 2}, {"CoinIndex", 30}});
              SetBlow(Child(Wave(s, "Wave1"), "Goblin3"), 0.1);
              // A gun enemy fires shells and never strikes the house itself.
              SetBlow(Child(Wave(s, "Wave2"), "Goblin12 (1)"), 0);
              // The boss starts with sound numbers; the update then puts health and speed at their
              // upper ends, 5000 and 1, and coins at the lower end, 10.
              AddBoss(s, "Goblin11", false);
              Child(Root(s, "Bosses"), "Goblin11")["components"][0].update(
                  {{"dameGoblin", 5000}, {"CoinIndex", 10}, {"speed", 1}});
              // Spawn points 0.5 and 6 units beyond the right edge of a 16:9 view 10 units tall.
              Lane(s, "P11")["position"] = {8.8889 + 0.5 + 0.001, 1.6};
              // The right edge is 5 * 16 / 9 = 8.8889, so x is 14.8879, just under the limit of
              // 14.8889. The thousandth keeps rounding from pushing it out. The height is 0.29
              // from the lane target's 0.35, within the 0.3 allowed.
              Lane(s, "P21")["position"] = {8.8889 + 6 - 0.001, 0.35 + 0.29};
              // Lane targets 3 and 6 units in front of the view's left edge.
              Lane(s, "T1")["position"] = {-8.8889 + 3 + 0.001, 1.6, -1.2};
              // Six units from the left edge is -2.8889, and this lies a thousandth inside it at
              // -2.8899. T1 does the same at the other end, with -5.8879 against -5.8889.
              Lane(s, "T2")["position"] = {-8.8889 + 6 - 0.001, 0.35, -2.2};
              // 200 entries in a pool, and the throw and the items at the ends of their bands.
              Json& pool = Child(Root(s, "Pools"), "TrasBullet")["children"];
              // Counting starts at 1 because the clean pool already holds one entry: 1 + 199 =
              // 200, the most allowed.
              for (int i = 1; i < 200; ++i)
                pool.push_back({{"name", "TrasBullet" + std::to_string(i)}, {"active", false}});
              AddThrower(s);
              // The angle is at its lower end and the gravity at its upper end.
              Root(s, "Thrower")["components"][0].update({{"firingAngle", 15}, {"gravity", 40}});
              AddObjectWith(s, "Bullet", {{"type", "Bullet"}, {"speed", 60}});
              // The lower end for an icon: it presents itself 5 slower, and 6 - 5 still leaves it
              // moving.
              AddObjectWith(s, "Icon", {{"type", "UnlockIcon"}, {"speed", 6}});
            }),
            std::vector<std::string>{});
}

using OutOfBand = BrokenEdit;

// A fixture type of its own, so that the table below is attached to this test and not to other
// tables of broken edits.
class OutOfBandTest : public BrokenEditTest {};

TEST_P(OutOfBandTest, GivesExactlyItsLine) {
  ExpectItsLine();
}

// Each entry changes the clean level so that one value leaves its band and the rest stay sound,
// because the whole result must equal that single line. Several edits therefore also move or add
// things that would otherwise give a second line.
INSTANTIATE_TEST_SUITE_P(
    Bands, OutOfBandTest,
    ::testing::Values(
        OutOfBand{"an enemy of 5000 health (a zero too many)",
                  [](Json& s) { EnemyField(s, "dameGoblin") = 5000; },
                  "level3: /Enemies/Wave1/Goblin2: GoblinControler.dameGoblin: 5000, outside 20 to 1000, the "
                  "health of a wave enemy"},
        OutOfBand{
            "an enemy of 5 health", [](Json& s) { EnemyField(s, "dameGoblin") = 5; },
            "level3: /Enemies/Wave1/Goblin2: GoblinControler.dameGoblin: 5, outside 20 to 1000, the health "
            "of a wave enemy"},
        OutOfBand{
            "an enemy that runs", [](Json& s) { EnemyField(s, "speed") = 3.5; },
            "level3: /Enemies/Wave1/Goblin2: GoblinControler.speed: 3.5, outside 0.2 to 2, the walking speed "
            "of a wave enemy in units a second"},
        OutOfBand{
            "an enemy that crawls", [](Json& s) { EnemyField(s, "speed") = 0.05; },
            "level3: /Enemies/Wave1/Goblin2: GoblinControler.speed: 0.05, outside 0.2 to 2, the walking "
            "speed of a wave enemy in units a second"},
        OutOfBand{
            "an enemy that pays nothing", [](Json& s) { EnemyField(s, "CoinIndex") = 0; },
            "level3: /Enemies/Wave1/Goblin2: GoblinControler.CoinIndex: 0, outside 1 to 30, the coins of a "
            "wave enemy"},
        OutOfBand{
            "an enemy that strikes harmlessly", [](Json& s) { SetBlow(Goblin2(s), 0); },
            "level3: /Enemies/Wave1/Goblin2/Body: SetP.dameAttackHouse: 0, outside 0.002 to 0.1, the house "
            "fill one blow of a wave enemy takes"},
        OutOfBand{"an enemy that fells the house in two blows", [](Json& s) { SetBlow(Goblin2(s), 0.5); },
                  "level3: /Enemies/Wave1/Goblin2/Body: SetP.dameAttackHouse: 0.5, outside 0.002 to 0.1, the "
                  "house fill one blow of a wave enemy takes"},
        OutOfBand{
            "a gun enemy whose blow is too strong",
            [](Json& s) { SetBlow(Child(Wave(s, "Wave2"), "Goblin12 (1)"), 0.3); },
            "level3: /Enemies/Wave2/Goblin12 (1)/Body: SetP.dameAttackHouse: 0.3, outside 0 to 0.1, the "
            "house fill one blow of a wave enemy takes"},
        OutOfBand{
            "a boss no stronger than a goblin",
            [](Json& s) {
              // AddBoss gives 1200 health, 40 coins and a speed of 0.35, all within the boss's
              // bands, so the next line breaks just one of them.
              AddBoss(s, "Goblin11", false);
              // 100 would do for a wave enemy, whose band is 20 to 1000, but a boss needs at least
              // 300. The case shows that the boss is held to its own band.
              Child(Root(s, "Bosses"), "Goblin11")["components"][0]["dameGoblin"] = 100;
            },
            "level3: /Bosses/Goblin11: GoblinControler.dameGoblin: 100, outside 300 to 5000, the health of "
            "the boss"},
        OutOfBand{
            "a boss that pays like a goblin",
            [](Json& s) {
              AddBoss(s, "Goblin11", false);
              // Three coins lie within a wave enemy's 1 to 30 but under the boss's minimum of 10.
              Child(Root(s, "Bosses"), "Goblin11")["components"][0]["CoinIndex"] = 3;
            },
            "level3: /Bosses/Goblin11: GoblinControler.CoinIndex: 3, outside 10 to 200, the coins of the "
            "boss"},
        OutOfBand{
            "a boss that runs",
            [](Json& s) {
              AddBoss(s, "Goblin11", false);
              // 1.5 is allowed for a wave enemy, up to 2, but not for a boss, up to 1.
              Child(Root(s, "Bosses"), "Goblin11")["components"][0]["speed"] = 1.5;
            },
            "level3: /Bosses/Goblin11: GoblinControler.speed: 1.5, outside 0.2 to 1, the walking speed of "
            "the boss in units a second"},
        OutOfBand{
            "a boss waiting in the middle of the field",
            [](Json& s) {
              AddBoss(s, "Goblin11", false);
              // Only x is wrong; the height stays the one AddBoss gave. The band is the same 0.5
              // to 6 units beyond the edge as for spawn points.
              Child(Root(s, "Bosses"), "Goblin11")["position"] = {2, 0.35};
            },
            "level3: /Bosses/Goblin11: position.x: 2, outside 9.389 to 14.889; the boss enters from beyond "
            "the view's right edge (8.889)"},
        OutOfBand{
            "a spawn point inside the view",
            [](Json& s) {
              // x 8 is still left of the edge at 8.889, so the enemy would appear in sight. The
              // height stays that of lane 1.
              Lane(s, "P11")["position"] = {8, 1.6};
            },
            "level3: /Manager: PointRandom[0]: spawn point /Lanes/P11 at x 8, outside 9.389 to 14.889 (0.5 "
            "to 6 units beyond the view's right edge, 8.889)"},
        OutOfBand{
            "a spawn point far beyond the edge",
            [](Json& s) {
              Lane(s, "P32")["position"] = {30, -0.9};
            },
            "level3: /Manager: PointRandom[2]: spawn point /Lanes/P32 at x 30, outside 9.389 to 14.889 (0.5 "
            "to 6 units beyond the view's right edge, 8.889)"},
        OutOfBand{
            "a spawn point of lane 2 at the height of lane 1",
            [](Json& s) {
              // x 11 is within the band, so only the height is at fault: 1.6 - 0.35 = 1.25, more
              // than 0.3.
              Lane(s, "P21")["position"] = {11, 1.6};
            },
            "level3: /Manager: PointRandom[1]: spawn point /Lanes/P21 of lane 2 at y 1.6, more than 0.3 "
            "from its lane target's 0.35; the enemy would walk across the lanes"},
        OutOfBand{
            "a camera moved right: the clean spawn points are in its view",
            [](Json& s) {
              // The camera stands 3 units to the right, so the right edge moves from 8.889 to
              // 11.889 and the band becomes 12.389 to 17.889. The untouched P11 at 10.4 is now
              // inside the view.
              s["objects"].push_back(
                  {{"name", "Camera"}, {"position", {3, 0, -10}}, {"components", {{{"type", "Camera"}}}}});
              // The other two spawn points move into the new band, so that P11 gives the only
              // line.
              Lane(s, "P21")["position"] = {13, 0.35};
              Lane(s, "P32")["position"] = {13, -0.9};
              // The left edge moves to -5.889 too, so lane targets must now lie between -2.889 and
              // 0.111. Only x is replaced; the heights must keep their order.
              for (const char* t : {"T1", "T2", "T3", "T4", "T5"})
                Lane(s, t)["position"][0] = -1;
            },
            "level3: /Manager: PointRandom[0]: spawn point /Lanes/P11 at x 10.4, outside 12.389 to 17.889 "
            "(0.5 to 6 units beyond the view's right edge, 11.889)"},
        OutOfBand{
            "a lane target behind the house wall",
            [](Json& s) {
              // The target is still in the view, but just 0.389 from its left edge instead of at
              // least 3.
              Lane(s, "T3")["position"] = {-8.5, -0.9, -3.2};
            },
            "level3: /Manager: PointTarget[2]: lane target /Lanes/T3 at x -8.5, outside -5.889 to -2.889 (in "
            "front of the house, 3 to 6 units from the view's left edge, -8.889)"},
        OutOfBand{
            "a lane target in the middle of the field",
            [](Json& s) {
              // The other end of the band: x 0 is 8.889 units from the left edge, more than the 6
              // allowed.
              Lane(s, "T5")["position"] = {0, -3.4, -5.2};
            },
            "level3: /Manager: PointTarget[4]: lane target /Lanes/T5 at x 0, outside -5.889 to -2.889 (in "
            "front of the house, 3 to 6 units from the view's left edge, -8.889)"},
        OutOfBand{
            "lane 4's target above lane 3's",
            [](Json& s) {
              // Lane 3's target is at -0.9, so -0.5 puts lane 4 above it. The x of -4.6 is within
              // its band and gives no line.
              Lane(s, "T4")["position"] = {-4.6, -0.5, -4.2};
              // Lane 5 stays well below lane 4, so the order breaks at one place only.
              Lane(s, "T5")["position"] = {-4.6, -3.4, -5.2};
            },
            "level3: /Manager: PointTarget[3]: lane target /Lanes/T4 at y -0.5, not below the lane above's "
            "-0.9; lane 1 is the top lane"},
        OutOfBand{"a wave of sixteen enemies",
                  [](Json& s) {
                    // Fourteen more points make 17 with the clean level's three, enough for
                    // sixteen enemies; otherwise the lack of spawn points would be a second fault.
                    AddSpawnPoints(s, 14);
                    // The wave has three enemies already, so 4 to 16 adds thirteen and makes 16,
                    // one over the limit.
                    for (int i = 4; i <= 16; ++i)
                      Wave(s, "Wave1")["children"].push_back(Enemy("Goblin1 (" + std::to_string(i) + ")"));
                  },
                  "level3: /Enemies/Wave1: children: 16, outside 1 to 15, the enemies of a wave (gifts not "
                  "counted)"},
        OutOfBand{"a wave of a gift alone",
                  [](Json& s) {
                    // The wave is not empty, but its one child is tagged as a gift, so the count
                    // of enemies is 0.
                    Wave(s, "Wave2")["children"] =
                        Json::array({{{"name", "Gift2"}, {"tag", "gift"}, {"active", false}}});
                  },
                  "level3: /Enemies/Wave2: children: 0, outside 1 to 15, the enemies of a wave (gifts not "
                  "counted)"},
        OutOfBand{"a bullet pool of 201",
                  [](Json& s) {
                    Json& pool = Child(Root(s, "Pools"), "TrasBullet")["children"];
                    // One more turn than in the test of the band's ends: 1 + 200 = 201.
                    for (int i = 1; i < 201; ++i)
                      pool.push_back({{"name", "TrasBullet" + std::to_string(i)}, {"active", false}});
                  },
                  "level3: /Pools/TrasBullet: children: 201 entries, more than the 200 any pool of a level "
                  "needs; every one is built with the scene"},
        OutOfBand{"a dropped-coin list of 201",
                  [](Json& s) {
                    AddPickupPools(s);
                    // Taken after AddPickupPools, which creates the list with one coin in it.
                    Json& list = Root(s, "Items")["components"][0]["coinFly"];
                    // The same coin is listed again and again: the entries of the list are
                    // counted, not the different objects behind them.
                    for (int i = 1; i < 201; ++i)
                      list.push_back("/Drops/Coin");
                  },
                  "level3: /Items: coinFly: 201 entries, more than the 200 any pool of a level needs"},
        OutOfBand{"a bullet faster than the eye",
                  [](Json& s) {
                    AddObjectWith(s, "Bullet", {{"type", "Bullet"}, {"speed", 100}});
                  },
                  "level3: /Bullet: Bullet.speed: 100, outside 5 to 60, the speed of a gun's bullet"},
        OutOfBand{
            "an enemy shell that hangs in the air",
            [](Json& s) {
              // This shell is already in the clean level, so its speed is changed in place instead
              // of adding an object.
              Child(Child(Root(s, "Rows"), "ShellPool"), "Shell1")["components"][0]["speed"] = 0.5;
            },
            "level3: /Rows/ShellPool/Shell1: GunSung.speed: 0.5, outside 1 to 20, the speed of an enemy "
            "shell"},
        OutOfBand{"a flying coin that crawls to the counter",
                  [](Json& s) {
                    AddObjectWith(s, "Coin", {{"type", "Coin"}, {"speed", 0.5}});
                  },
                  "level3: /Coin: Coin.speed: 0.5, outside 1 to 40, the speed of a flying coin"},
        OutOfBand{
            "a drop that waits five seconds",
            [](Json& s) {
              // Five seconds is over the upper end of 3; no wait at all is allowed, since the band
              // begins at 0.
              AddObjectWith(s, "Drop", {{"type", "FlyDrop"}, {"delay", 5}});
            },
            "level3: /Drop: FlyDrop.delay: 5, outside 0 to 3, the seconds a dropped item waits before it "
            "flies"},
        OutOfBand{
            "an unlock icon too slow ever to present itself",
            [](Json& s) {
              // Presenting itself 5 slower would leave 4 - 5 = -1, so the icon would not move
              // forward.
              AddObjectWith(s, "Icon", {{"type", "UnlockIcon"}, {"speed", 4}});
            },
            "level3: /Icon: UnlockIcon.speed: 4, outside 6 to 40, the speed of an unlock icon (it presents "
            "itself 5 slower)"},
        OutOfBand{"an item UFO left at its default speed",
                  [](Json& s) {
                    // No speed is written here, yet the line names 20: the check reads the
                    // component's value after loading, so a default left in place is judged like a
                    // written one.
                    AddObjectWith(s, "ItemUFO", {{"type", "FlyUFO"}});
                  },
                  "level3: /ItemUFO: FlyUFO.speed: 20, outside 0.3 to 8, the speed of the item UFO"},
        OutOfBand{"a balloon that sways off the screen",
                  [](Json& s) {
                    // All three numbers are given so that only the sway is out of its band and no
                    // default can add a line.
                    AddObjectWith(
                        s, "Balloon",
                        {{"type", "FlyflowSin"}, {"MoveSpeed", 1.1}, {"magnitude", 3}, {"frequency", 2}});
                  },
                  "level3: /Balloon: FlyflowSin.magnitude: 3, outside 0 to 1.5, the balloon's sway in units"},
        OutOfBand{"a throw straight up",
                  [](Json& s) {
                    AddThrower(s);
                    // AddThrower writes neither angle nor gravity, so this adds the one field, and
                    // the gravity left at its default gives no line.
                    Root(s, "Thrower")["components"][0]["firingAngle"] = 89;
                  },
                  "level3: /Thrower: ThrowSimulation.firingAngle: 89, outside 15 to 75, the throw's angle in "
                  "degrees"},
        OutOfBand{"a throw on the moon",
                  [](Json& s) {
                    AddThrower(s);
                    // The counterpart of the case above: the angle keeps its default and only the
                    // gravity, under the minimum of 2, is reported.
                    Root(s, "Thrower")["components"][0]["gravity"] = 1.6;
                  },
                  "level3: /Thrower: ThrowSimulation.gravity: 1.6, outside 2 to 40, the throw's gravity"}));

}  // namespace
}  // namespace lanekeep::test
