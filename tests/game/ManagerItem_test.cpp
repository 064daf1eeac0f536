// The in-level item stock on the real engine: damage by upgrade level, the buttons and count labels at
// level start, the drop roll, the tutorial hand and the UFO count-down and count-up.
#include "game/items/ManagerItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

using Keys = std::map<std::string, int>;

// Shared fixture for the item tests. Each test seeds the stored settings, starts the level through
// StartLevel, then drives ManagerItem directly and reads the result from the scene's labels and
// active flags, from `settings`, or from disk. A test that starts several levels has to clear the
// keys of the previous case itself, because nothing here does it between calls.
class ManagerItemTest : public GameTest {
 protected:
  ManagerItemTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-items") {}

  // The fixture scenes are meant to be clean: a warning or an error points at a broken fixture.
  void TearDown() override { ExpectCleanLog(); }

  // Stores `keys`, loads the item fixture level and runs its first frame (the start sequence).
  void StartLevel(const Keys& keys = {}) {
    // Only the keys passed in are written; whatever an earlier StartLevel or the level itself
    // stored stays in place.
    for (const auto& [key, value] : keys)
      settings.Write(key, value);
    // Saved before the load, so a later disk check that finds the same value shows that level
    // start kept it, as in AStoredTutorialStateIsKeptAtLevelStart.
    settings.Save();
    Load("level5");
    Frames(1);
    ASSERT_NE(ManagerItem::Instance, nullptr);
  }
  // Needs a level with items to be loaded, since it dereferences Instance without a check. Each
  // Load brings a new object, so a reference taken before another StartLevel must not be used
  // after it.
  ManagerItem& Items() const { return *ManagerItem::Instance; }
  bool Active(const std::string& path) const { return Find(path)->ActiveSelf(); }
  std::string Label(const std::string& button) const {
    return Find("/Canvas/" + button + "/Count")->GetComponent<lk::UiText>()->Text();
  }
  // Reads through a second Settings object on the same files and folder, so it sees what was
  // really saved and not writes still pending in `settings`.
  bool ExistsOnDisk(const std::string& key) {
    lk::Settings disk(files, dataDir, log);
    disk.Load();
    return disk.Exists(key);
  }
  // Runs frames of 1/60 s until the next stock-animation tick has happened (0.04 s is passed on the
  // third frame).
  void Tick() { Frames(3); }
  // A seed under which the engine's first draw in [0, 100) satisfies `wanted`; the roll it gives.
  static uint32_t SeedWhere(const std::function<bool(int)>& wanted, int& roll) {
    // Tries seeds in turn and looks only at the first Range(0, 100) of each. The result therefore
    // holds for the engine only if the drop roll is the very first draw after seeding, so callers
    // seed right before CoinFlyEmnemy. When no seed fits, the test is marked failed, yet the
    // caller carries on with seed 0.
    for (uint32_t seed = 1; seed < 100000; ++seed) {
      lk::Random probe(seed);
      roll = probe.Range(0, 100);
      if (wanted(roll)) return seed;
    }
    ADD_FAILURE() << "no seed gives the wanted roll";
    return 0;
  }
  void SetHouseFill(float fill) { Find("/Canvas/House")->GetComponent<lk::UiImage>()->SetFillAmount(fill); }
};

// ---- Damage by upgrade level ----

struct DameCase {
  const char* key;
  std::vector<float> byLevel;  // levels -1 .. 6
};

// Column `level + 1` holds the damage for `level`, so "upgradeboom" at level 3 is the fifth entry,
// 150. Levels below 0 give the level 0 value and levels above 4 the level 4 value. The values need
// not rise with the level: the shotgun has 70 at level 0 and 65 at level 1.
TEST(ManagerItemDame, EveryKindAndLevelIncludingOutOfRange) {
  const std::vector<DameCase> cases = {
      {"upgradeshotgun", {70, 70, 65, 70, 75, 80, 80, 80}},
      {"upgradeuzi", {40, 40, 45, 47, 49, 50, 50, 50}},
      {"upgradem16", {40, 40, 45, 47, 49, 50, 50, 50}},
      {"upgradeboom", {80, 80, 80, 130, 150, 200, 200, 200}},
      {"upgradefire", {10, 10, 12, 14, 16, 18, 18, 18}},
      {"upgradetulanh", {10, 10, 10, 15, 18, 20, 20, 20}},
  };
  for (const DameCase& c : cases) {
    for (int level = -1; level <= 6; ++level) {
      EXPECT_FLOAT_EQ(ManagerItem::DameForUpgrade(c.key, level),
                      c.byLevel[static_cast<std::size_t>(level + 1)])
          << c.key << " at level " << level;
    }
  }
  EXPECT_FLOAT_EQ(ManagerItem::DameForUpgrade("upgradeshotgun", -1000), 70.0f) << "far below the table";
  EXPECT_FLOAT_EQ(ManagerItem::DameForUpgrade("upgradeboom", 1000), 200.0f) << "far above the table";
  // The key must match in full: "upgradeshot" is only the beginning of a real key. The negative
  // result cannot be mistaken for a damage value, as those in the table are all positive.
  EXPECT_LT(ManagerItem::DameForUpgrade("upgradeshot", 1), 0.0f) << "an unknown key has no damage";
}

TEST_F(ManagerItemTest, LevelStartSetsDamageFromStoredUpgradeLevels) {
  struct Case {
    Keys upgrades;
    std::vector<float> dame;  // shotgun, Uzi, M16, bomb, fire bottle, freezer
  };
  // The first case has no stored upgrades and gives every item its level 0 damage. The last one
  // also stores levels outside the table: fire at 9 is held to 18, and the freezer at -3 to 10.
  const std::vector<Case> cases = {
      {{}, {70, 40, 40, 80, 10, 10}},
      {{{"upgradeshotgun", 1}, {"upgradeboom", 4}}, {65, 40, 40, 200, 10, 10}},
      {{{"upgradeshotgun", 5},
        {"upgradeuzi", 2},
        {"upgradem16", 3},
        {"upgradeboom", 2},
        {"upgradefire", 9},
        {"upgradetulanh", -3}},
       {80, 47, 49, 130, 18, 10}},
  };
  for (const Case& c : cases) {
    for (const auto& [key, value] : c.upgrades)
      settings.Write(key, value);
    StartLevel();
    const ManagerItem& items = Items();
    const std::vector<float> got = {items.dameShotgun, items.dameUzi,  items.dameM16,
                                    items.dameBoom,    items.dameFire, items.dameTulanh};
    EXPECT_EQ(got, c.dame) << "case " << (&c - cases.data());
    // Zero counts as no upgrade, so clearing this case's keys keeps them out of the next one,
    // which may not set the same keys.
    for (const auto& [key, value] : c.upgrades)
      settings.Write(key, 0);
  }
}

// ---- Buttons and count labels ----

TEST_F(ManagerItemTest, NothingOwnedHidesEveryItemButtonAndCreatesTheKeysAsZero) {
  StartLevel();
  EXPECT_FALSE(Active("/Canvas/Boom"));
  EXPECT_FALSE(Active("/Canvas/Fire"));
  EXPECT_FALSE(Active("/Canvas/Tulanh"));
  EXPECT_FALSE(Active("/Canvas/Gun2"));
  EXPECT_FALSE(Active("/Canvas/Gun3"));
  EXPECT_FALSE(Active("/Canvas/Gun1")) << "with neither gun the shotgun button keeps its scene state";
  // The test stored none of these keys, so finding them on disk shows that level start both
  // creates and saves them. Reading a zero alone would not prove that, hence the separate check
  // that the key exists.
  for (const char* key : {"tulanh", "gun3", "gun2", "fire", "boom", "bantay"}) {
    EXPECT_TRUE(ExistsOnDisk(key)) << key;
    EXPECT_EQ(OnDisk(key), 0) << key;
  }
}

TEST_F(ManagerItemTest, OwnedItemsAndGunsAreShownAtLevelStart) {
  struct Case {
    const char* name;
    Keys keys;
    std::map<std::string, bool> shown;  // button -> active after start
    Keys availability;                  // read after start
  };
  // A purchase key such as "uziunlock" with the value 1 is copied at level start into the
  // availability key, here "gun2", and that key decides whether the button shows. The copy goes
  // one way: a gifted "fire" shows its button but leaves "fireunlock" at 0. The shotgun button
  // appears once another gun is available; consumables alone do not bring it up.
  const std::vector<Case> cases = {
      {"Uzi bought, not yet available",
       {{"uziunlock", 1}, {"gun2", 0}},
       {{"Gun2", true}, {"Gun1", true}, {"Gun3", false}},
       {{"gun2", 1}, {"gun3", 0}}},
      {"M16 bought",
       {{"m16unlock", 1}},
       {{"Gun3", true}, {"Gun1", true}, {"Gun2", false}},
       {{"gun3", 1}, {"gun2", 0}}},
      {"consumables bought",
       {{"boomunlock", 1}, {"fireunlock", 1}, {"tulanhunlock", 1}},
       {{"Boom", true}, {"Fire", true}, {"Tulanh", true}, {"Gun1", false}},
       {{"boom", 1}, {"fire", 1}, {"tulanh", 1}}},
      {"available from a gift without a purchase",
       {{"fire", 1}, {"gun2", 1}},
       {{"Fire", true}, {"Gun2", true}, {"Gun1", true}, {"Boom", false}},
       {{"fire", 1}, {"gun2", 1}, {"fireunlock", 0}}},
      {"a purchase value other than 1 copies nothing", {{"boomunlock", 2}}, {{"Boom", false}}, {{"boom", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of the entries, so that the loop below can write to the settings without touching
    // what it iterates over. Zeroing every stored key keeps purchases of one case from showing
    // buttons in the next.
    const auto stored = settings.Entries();
    for (const auto& [key, value] : stored)
      settings.Write(key, 0);
    StartLevel(c.keys);
    for (const auto& [button, shown] : c.shown)
      EXPECT_EQ(Active("/Canvas/" + button), shown) << button;
    for (const auto& [key, value] : c.availability)
      EXPECT_EQ(settings.Read(key), value) << key;
  }
}

TEST_F(ManagerItemTest, CountLabelsShowTheStoredStockAndFollowRefreshes) {
  StartLevel({{"countboom", 3}, {"countfire", 0}, {"counttulanh", 12}, {"countgun2", 45}, {"countgun3", 7}});
  EXPECT_EQ(Label("Boom"), "3");
  EXPECT_EQ(Label("Fire"), "0");
  EXPECT_EQ(Label("Tulanh"), "12");
  EXPECT_EQ(Label("Gun2"), "45");
  EXPECT_EQ(Label("Gun3"), "7");

  // These writes change the stored stock alone. The two refreshes below then update their own
  // labels.
  settings.Write("countboom", 2);
  settings.Write("countgun2", 44);
  Frames(1);
  EXPECT_EQ(Label("Boom"), "3") << "a label changes only when its refresh is called";
  Items().SetItemBoom();
  Items().SetItemGun2();
  EXPECT_EQ(Label("Boom"), "2");
  EXPECT_EQ(Label("Gun2"), "44");
  EXPECT_EQ(Label("Gun3"), "7");
}

// ---- Drop roll ----

TEST_F(ManagerItemTest, DropRollByRollAndHouseFill) {
  struct Case {
    const char* name;
    std::function<bool(int)> roll;
    float fill;
    const char* dropped;  // path of the entry that drops, or null
  };
  // Rolls 0 to 7 drop a coin whatever the house fill, rolls 8 to 12 drop a heart only while the
  // fill is below 0.4, and rolls from 13 up drop nothing. The fills 0.39 and 0.4 sit on either
  // side of the limit.
  const std::vector<Case> cases = {
      {"a roll of 0 drops a coin", [](int r) { return r == 0; }, 1.0f, "/Drops/Coin1"},
      {"a roll of 7 drops a coin", [](int r) { return r == 7; }, 1.0f, "/Drops/Coin1"},
      {"a roll of 8 at fill 0.3 drops a heart", [](int r) { return r == 8; }, 0.3f, "/Drops/Heart1"},
      {"a roll of 10 at fill 0.3 drops a heart", [](int r) { return r == 10; }, 0.3f, "/Drops/Heart1"},
      {"a roll of 12 at fill 0.39 drops a heart", [](int r) { return r == 12; }, 0.39f, "/Drops/Heart1"},
      {"a roll of 10 at fill 0.5 drops nothing", [](int r) { return r == 10; }, 0.5f, nullptr},
      {"a roll of 10 at fill 0.4 drops nothing", [](int r) { return r == 10; }, 0.4f, nullptr},
      {"a roll of 13 at fill 0.1 drops nothing", [](int r) { return r == 13; }, 0.1f, nullptr},
      {"a roll of 99 drops nothing", [](int r) { return r == 99; }, 0.1f, nullptr},
      {"a coin roll never drops a heart", [](int r) { return r == 3; }, 0.1f, "/Drops/Coin1"},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An active entry counts as in use, so all are hidden first; otherwise the drop of an earlier
    // case would still occupy its place in the pool.
    for (const char* entry : {"/Drops/Coin1", "/Drops/Coin2", "/Drops/Heart1"})
      Find(entry)->Hide();
    SetHouseFill(c.fill);
    int roll = -1;
    // SeedWhere also stores the expected roll in `roll`. Comparing it with indexCoinFlyEmnemy
    // below confirms that the engine drew the number the case is about, and that no other draw
    // came in between.
    engine.Rng().Seed(SeedWhere(c.roll, roll));
    Items().CoinFlyEmnemy({1.5f, -2.0f, 9.0f});
    EXPECT_EQ(Items().indexCoinFlyEmnemy, roll);
    for (const char* entry : {"/Drops/Coin1", "/Drops/Coin2", "/Drops/Heart1"}) {
      // The null test comes first because a std::string cannot be compared with a null pointer.
      const bool expected = c.dropped && std::string(entry) == c.dropped;
      EXPECT_EQ(Active(entry), expected) << entry;
    }
    if (c.dropped) {
      const glm::vec3 at = Find(c.dropped)->GetTransform().Position();
      EXPECT_FLOAT_EQ(at.x, 1.5f);
      EXPECT_FLOAT_EQ(at.y, -2.0f);
      EXPECT_NE(at.z, 9.0f) << "the entry keeps its own depth";
    }
  }
}

// Both coins and the only heart are used up in turn. Reseeding before every drop repeats the same
// roll, so the outcome can differ only through which entries are still free.
TEST_F(ManagerItemTest, DropRollTakesTheFirstFreeEntryAndDropsNothingFromAFullPool) {
  StartLevel();
  int roll = -1;
  const uint32_t coinSeed = SeedWhere([](int r) { return r <= 7; }, roll);
  const auto dropCoin = [&] {
    engine.Rng().Seed(coinSeed);
    Items().CoinFlyEmnemy({4.0f, 1.0f, 0.0f});
  };
  dropCoin();
  EXPECT_TRUE(Active("/Drops/Coin1"));
  EXPECT_FALSE(Active("/Drops/Coin2"));
  EXPECT_FLOAT_EQ(Find("/Drops/Coin1")->GetTransform().Position().z, 2.0f);
  dropCoin();
  EXPECT_TRUE(Active("/Drops/Coin2"));
  EXPECT_FLOAT_EQ(Find("/Drops/Coin2")->GetTransform().Position().x, 4.0f);
  EXPECT_FLOAT_EQ(Find("/Drops/Coin2")->GetTransform().Position().z, 3.0f);

  // Moved to a spot where no drop lands, so that reusing the active coin would show as a jump to x
  // = 4. The heart gets the same treatment below, with x = 5 against a drop at 0.
  Find("/Drops/Coin1")->GetTransform().SetPosition({-7.0f, -7.0f, 2.0f});
  dropCoin();
  EXPECT_FLOAT_EQ(Find("/Drops/Coin1")->GetTransform().Position().x, -7.0f) << "a coin in use is not moved";
  EXPECT_FALSE(Active("/Drops/Heart1")) << "a full coin pool does not fall back to a heart";

  // Low enough for a heart roll to count, as hearts need a fill below 0.4.
  SetHouseFill(0.2f);
  const uint32_t heartSeed = SeedWhere([](int r) { return r > 7 && r <= 12; }, roll);
  engine.Rng().Seed(heartSeed);
  Items().CoinFlyEmnemy({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Active("/Drops/Heart1"));
  Find("/Drops/Heart1")->GetTransform().SetPosition({5.0f, 5.0f, 4.0f});
  engine.Rng().Seed(heartSeed);
  Items().CoinFlyEmnemy({0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(Find("/Drops/Heart1")->GetTransform().Position().x, 5.0f) << "the only heart is in use";
}

// ---- Tutorial hand ----

TEST_F(ManagerItemTest, TutorialHandGoesFromNotShownToShownToDoneAndIsSaved) {
  // The stored state goes 0, 1, 2. It is read from disk after each call, so each call has to save
  // its own step.
  StartLevel();
  EXPECT_EQ(OnDisk("bantay"), 0);
  EXPECT_FALSE(Active("/Canvas/Bantay"));

  Items().BantayIntro();
  EXPECT_EQ(OnDisk("bantay"), 1);
  EXPECT_TRUE(Active("/Canvas/Bantay"));

  Items().BantayIntroDis();
  EXPECT_EQ(OnDisk("bantay"), 2);
  EXPECT_FALSE(Active("/Canvas/Bantay"));
}

// Level start writes the 0 only when the key is missing; resetting it each time would bring back a
// finished tutorial.
TEST_F(ManagerItemTest, AStoredTutorialStateIsKeptAtLevelStart) {
  StartLevel({{"bantay", 2}});
  EXPECT_EQ(OnDisk("bantay"), 2);
}

// ---- UFO count-down and count-up ----

TEST_F(ManagerItemTest, UfoCountDownLowersTheStockTickByTickThenEmptiesIt) {
  StartLevel({{"countboom", 10}, {"counttulanh", 2}, {"countgun2", 0}});
  // The stock is recorded in the ufo fields at once, before the first tick lowers anything. That
  // record is what SetCountUpUFO later gives back.
  Items().SetCountDownUFO();
  EXPECT_EQ(Items().ufoboom, 10);
  EXPECT_EQ(Items().ufotulanh, 2);
  EXPECT_TRUE(Items().isufocount);

  // Frame by frame at 1/60 s: a tick on every third frame, the fifth tick ends the count-down and the
  // frame after it empties what is left.
  struct Step {
    int frame;
    const char* bomb;
    const char* freezer;
  };
  // Each of the first four ticks takes one from every stock that is not empty: bombs go 10, 9, 8,
  // 7, 6 and freezers 2, 1, 0, 0. The fifth tick, on frame 15, lowers nothing and only clears
  // isufocount. Frame 16 then takes the remaining 6 bombs in one go.
  const std::vector<Step> steps = {
      {1, "10", "2"}, {2, "10", "2"}, {3, "9", "1"},  {4, "9", "1"},  {5, "9", "1"},  {6, "8", "0"},
      {7, "8", "0"},  {8, "8", "0"},  {9, "7", "0"},  {10, "7", "0"}, {11, "7", "0"}, {12, "6", "0"},
      {13, "6", "0"}, {14, "6", "0"}, {15, "6", "0"}, {16, "0", "0"},
  };
  for (const Step& step : steps) {
    Frames(1);
    EXPECT_EQ(Label("Boom"), step.bomb) << "frame " << step.frame;
    EXPECT_EQ(Label("Tulanh"), step.freezer) << "frame " << step.frame;
    if (step.frame == 9) {
      EXPECT_EQ(OnDisk("countboom"), 7) << "every lowered stock is saved";
    }
    if (step.frame == 15) {
      EXPECT_FALSE(Items().isufocount);
      EXPECT_EQ(Items().DownEndTime, 0);
    }
  }
  // DownEndTime is 0 when the count-down ends and 5 once the emptying has run. It stays at 5,
  // which the ten further frames below confirm.
  EXPECT_EQ(Items().DownEndTime, 5);
  EXPECT_EQ(OnDisk("countboom"), 0);
  EXPECT_EQ(OnDisk("counttulanh"), 0);
  EXPECT_EQ(Label("Gun2"), "0") << "an empty stock is never lowered";
  EXPECT_EQ(OnDisk("countgun2"), 0);
  Frames(10);
  EXPECT_EQ(Items().DownEndTime, 5) << "the emptying happens once";
  EXPECT_EQ(Items().ufoboom, 10) << "the recorded stock waits for the win";
}

TEST_F(ManagerItemTest, UfoCountDownStopsWhileTheGameIsPaused) {
  StartLevel({{"countboom", 10}});
  Items().SetCountDownUFO();
  // With a time scale of 0 no game time passes, so the tick timer gains nothing in 30 frames,
  // enough for several ticks otherwise. After the resume, one normal tick lowers the stock by
  // exactly one.
  engine.GetTime().timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(Label("Boom"), "10");
  engine.GetTime().timeScale = 1.0f;
  Tick();
  EXPECT_EQ(Label("Boom"), "9");
}

TEST_F(ManagerItemTest, WinOfAUfoLevelGivesTheStockBackCountingEachLabelUp) {
  StartLevel({{"countboom", 10}, {"countfire", 3}, {"counttulanh", 2}, {"countgun2", 40}, {"countgun3", 28}});
  Items().SetCountDownUFO();
  // Four lowering ticks, the closing tick and the emptying frame: after 16 frames all five stocks
  // are at 0, and the starting amounts live only in the ufo fields.
  Frames(16);
  for (const char* key : {"countboom", "countfire", "counttulanh", "countgun2", "countgun3"})
    ASSERT_EQ(settings.Read(key), 0) << key;

  // Picked up during the level.
  settings.Write("countboom", 3);
  settings.Write("countfire", 1);
  Items().SetItemBoom();
  Items().SetItemFire();

  Items().SetCountUpUFO();
  // The recorded stock is added to what was picked up since, not written over it: bombs 10 + 3 =
  // 13, fire bottles 3 + 1 = 4. Settings and disk hold the full sums immediately; only the labels
  // take time to catch up.
  const Keys restored = {
      {"countboom", 13}, {"countfire", 4}, {"counttulanh", 2}, {"countgun2", 40}, {"countgun3", 28}};
  for (const auto& [key, value] : restored) {
    EXPECT_EQ(settings.Read(key), value) << key;
    EXPECT_EQ(OnDisk(key), value) << key << " is saved at once";
  }
  EXPECT_TRUE(Items().isufoUP);

  // Label text per tick: bomb, fire bottle, freezer, Uzi, M16.
  const std::vector<std::vector<std::string>> ticks = {
      {"3", "1", "0", "0", "0"},  // before the first tick
      {"8", "4", "1", "5", "5"},    {"13", "4", "2", "10", "10"}, {"13", "4", "2", "15", "15"},
      {"13", "4", "2", "20", "20"}, {"13", "4", "2", "25", "25"}, {"13", "4", "2", "30", "28"},
      {"13", "4", "2", "35", "28"}, {"13", "4", "2", "40", "28"}, {"13", "4", "2", "40", "28"},
  };
  // Row i is the state after i ticks, and row 0 is read before any frame runs. Bomb and gun labels
  // climb by 5 and the freezer by 1, with the last step cut to land on the stock: the M16 goes
  // from 25 to 28. The final row repeats the one before, showing that no label overshoots.
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (i > 0) Tick();
    const std::vector<std::string> labels = {Label("Boom"), Label("Fire"), Label("Tulanh"), Label("Gun2"),
                                             Label("Gun3")};
    EXPECT_EQ(labels, ticks[i]) << "tick " << i;
  }
  EXPECT_TRUE(Items().isufoUP) << "the count-up keeps running";

  // Bombs spent after the restore: the count-up leaves the label alone, the spender's refresh fixes it.
  settings.Write("countboom", 5);
  // The label, at 13, is now above the stock of 5, and the count-up only raises labels. After
  // SetItemBoom sets it to 5 it equals the stock, so the next tick has nothing to add.
  Tick();
  EXPECT_EQ(Label("Boom"), "13");
  Items().SetItemBoom();
  Tick();
  EXPECT_EQ(Label("Boom"), "5");
}

TEST_F(ManagerItemTest, CountUpTicksAreHeldFirstFrameByFrame) {
  StartLevel({{"countboom", 0}});
  // Set by hand in place of a count-down, so the stock becomes 0 + 10 while the label still starts
  // from 0.
  Items().ufoboom = 10;
  Items().SetCountUpUFO();
  // Ticks fall on frames 3 and 6, so the label holds 0 for two frames, shows 5 for three and then
  // reaches 10. Raising it right at the call would fail on frame 1.
  const std::vector<const char*> byFrame = {"0", "0", "5", "5", "5", "10", "10"};
  for (std::size_t i = 0; i < byFrame.size(); ++i) {
    Frames(1);
    EXPECT_EQ(Label("Boom"), std::string(byFrame[i])) << "frame " << i + 1;
  }
}

TEST_F(ManagerItemTest, UfoLevelWonWithoutTheCountDownAddsTheSceneValues) {
  StartLevel({{"countgun2", 7}});
  // SetCountDownUFO was never called here, so the field still has the value it started the level
  // with, and the sum is 7 + 0.
  EXPECT_EQ(Items().ufogun2, 0);
  Items().SetCountUpUFO();
  EXPECT_EQ(settings.Read("countgun2"), 7) << "nothing recorded, nothing added";
}

TEST_F(ManagerItemTest, ASceneWithoutItemsLeavesNoInstanceBehind) {
  StartLevel();
  // StartLevel has already asserted that Instance was set, so the null below comes from unloading
  // that level and not from an instance that never existed.
  Load("level6");
  Frames(1);
  EXPECT_EQ(ManagerItem::Instance, nullptr);
}

}  // namespace
}  // namespace lanekeep::test
