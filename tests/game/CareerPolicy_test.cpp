// The career's shopping policy: its file is checked with one clear line per problem, and its rules choose
// the next purchase from what the shop shows (the prices on the buttons, the stored keys, the next level).
#include "game/misc/CareerPolicy.h"

#include <gtest/gtest.h>

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lanekeep::test {
namespace {

const std::filesystem::path kAssets = LANEKEEP_ASSETS_DIR;

struct Quiet {
  Quiet() {
    log.SetSink([](lk::LogLevel, std::string_view) {});
    log.SetCapture(true);
  }
  lk::Log log;
};

CareerPolicy Policy(const std::string& text) {
  Quiet q;
  auto policy = CareerPolicy::Parse(text, "policy.json", q.log);
  EXPECT_TRUE(policy.has_value()) << (q.log.Captured().empty() ? "" : q.log.Captured().front());
  return policy.value_or(CareerPolicy());
}

// The shop of a new player: the scene's first prices.
ShopView NewShop(int coins, int nextLevel) {
  ShopView view;
  view.coins = coins;
  view.nextLevel = nextLevel;
  view.prices = {{"UziUnlock", 1500}, {"BoomUnlock", 600}, {"BigClip", 400},     {"UpgradeDame", 500},
                 {"BuyAmmoBoom", 60}, {"BuyAmmoUzi", 150}, {"UziUpgrade", 2500}, {"BoomUpgrade", 800}};
  return view;
}

TEST(CareerPolicyTest, TheShippedPoliciesLoad) {
  lk::NativeFileLayer files;
  for (const char* name : {"policy.json", "never-shop.json"}) {
    Quiet q;
    const auto policy = CareerPolicy::Load(files, kAssets / "career" / name, q.log);
    ASSERT_TRUE(policy.has_value()) << name << ": "
                                    << (q.log.Captured().empty() ? "" : q.log.Captured().front());
    EXPECT_FALSE(policy->Name().empty());
  }
}

TEST(CareerPolicyTest, EachProblemOfAPolicyFileIsOneLineNamingTheField) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"[1]", "policy.json: (top): expected an object"},
      {"{\"name\": \"a\", \"rules\": [}", "policy.json: parse error at line 1"},
      {"{\"rules\": []}", "policy.json: name: expected the policy's name as text"},
      {"{\"name\": \"a\", \"reserve\": 1.5}",
       "policy.json: reserve: expected a whole number from 0 to 1000000, got 1.5"},
      {"{\"name\": \"a\", \"shop\": 1}", "policy.json: shop: unknown field"},
      {"{\"name\": \"a\", \"rules\": [{\"unlock\": \"cannon\"}]}",
       "policy.json: rules[0].unlock: expected one of uzi, m16, bomb, fire, freezer, got \"cannon\""},
      {"{\"name\": \"a\", \"rules\": [{\"unlock\": \"uzi\", \"form\": 3}]}",
       "policy.json: rules[0].form: unknown field"},
      {"{\"name\": \"a\", \"rules\": [{\"stock\": \"bomb\", \"upTo\": 3, \"before\": [\"moon\"]}]}",
       "policy.json: rules[0].before: expected \"ufo\" or \"boss\", got \"moon\""},
      {"{\"name\": \"a\", \"rules\": [{\"stock\": \"shotgun\", \"upTo\": 3}]}",
       "policy.json: rules[0].stock: expected one of uzi, m16, bomb, fire, freezer"},
      {"{\"name\": \"a\", \"rules\": [{\"upgrades\": {\"shotgun\": 0}}]}",
       "policy.json: rules[0].upgrades.shotgun: expected a value above 0"},
      {"{\"name\": \"a\", \"rules\": [{\"upgrades\": {\"laser\": 1}}]}",
       "policy.json: rules[0].upgrades.laser: not an upgrade line"},
      {"{\"name\": \"a\", \"rules\": [{\"buy\": \"uzi\"}]}",
       "policy.json: rules[0]: expected a rule with \"unlock\", \"stock\" or \"upgrades\""},
  };
  for (const auto& c : cases) {
    Quiet q;
    EXPECT_FALSE(CareerPolicy::Parse(c.text, "policy.json", q.log).has_value()) << c.text;
    ASSERT_FALSE(q.log.Captured().empty()) << c.text;
    EXPECT_NE(q.log.Captured().front().find(c.line), std::string::npos) << q.log.Captured().front();
  }
}

TEST(CareerPolicyTest, RulesChooseTheNextPurchaseInOrderAndKeepTheReserve) {
  const CareerPolicy policy = Policy(R"({"name": "t", "reserve": 800, "rules": [
      {"unlock": "uzi", "from": 6},
      {"stock": "bomb", "upTo": 3, "before": ["ufo"]},
      {"upgrades": {"shotgun": 3, "clip": 3, "uzi": 2}}]})");
  const auto next = [&](ShopView view) {
    const auto p = policy.Next(view);
    return p ? p->method : std::string("nothing");
  };
  // The cheaper of two equally valued lines has more value per coin.
  EXPECT_EQ(next(NewShop(1300, 2)), "BigClip");
  // 400 would leave 799: the reserve holds.
  EXPECT_EQ(next(NewShop(1199, 2)), "nothing");
  // From level 6 the Uzi comes first; the player saves for it rather than buy an upgrade.
  EXPECT_EQ(next(NewShop(2300, 6)), "UziUnlock");
  EXPECT_EQ(next(NewShop(2000, 6)), "nothing");
  // Owned from a gift: not bought again, and the upgrades go on (the Uzi's now among them).
  ShopView gifted = NewShop(1300, 6);
  gifted.keys["gun2"] = 1;
  EXPECT_EQ(next(gifted), "BigClip");
  // Bombs before a UFO level, only when the bomb is owned and below the stock wanted.
  ShopView ufo = NewShop(900, 5);
  ufo.next.tags = {"ufo"};
  EXPECT_EQ(next(ufo), "nothing");
  ufo.keys["boom"] = 1;
  EXPECT_EQ(next(ufo), "BuyAmmoBoom");
  ufo.keys["countboom"] = 3;
  EXPECT_EQ(next(ufo), "nothing");
  // A line at its top ("MAX": no price) or refused this visit is passed over.
  ShopView top = NewShop(1300, 2);
  top.prices.erase("BigClip");
  EXPECT_EQ(next(top), "UpgradeDame");
  top.refused.insert("UpgradeDame");
  EXPECT_EQ(next(top), "nothing");
}

TEST(CareerPolicyTest, UpgradesAreValuedByWhatTheirRungAddsPerCoin) {
  const CareerPolicy policy = Policy(R"({"name": "t", "rules": [{"upgrades": {"shotgun": 1, "bomb": 1}}]})");
  const auto next = [&](ShopView view) {
    const auto p = policy.Next(view);
    return p ? p->item : std::string("nothing");
  };
  ShopView view = NewShop(100000, 2);
  view.keys["boom"] = 1;
  // The bomb's second rung (80 to 130 damage, shared by its first, which adds nothing) beats the shotgun's
  // (70 to 75 damage over three rungs) at 800 against 500 coins.
  EXPECT_EQ(next(view), "bomb upgrade 1");
  view.prices["BoomUpgrade"] = 50000;
  EXPECT_EQ(next(view), "shotgun upgrade 1");
  // The shotgun's last rung adds nothing: it is never bought.
  view.keys["upgradeshotgun"] = 4;
  view.keys["boom"] = 0;
  EXPECT_EQ(next(view), "nothing");
}

TEST(CareerPolicyTest, APolicyWithNoRulesNeverShops) {
  const CareerPolicy policy = Policy(R"({"name": "never", "rules": []})");
  EXPECT_FALSE(policy.Next(NewShop(1000000, 10)).has_value());
}

TEST(CareerPolicyTest, LevelFactsComeFromTheSceneFiles) {
  lk::NativeFileLayer files;
  EXPECT_EQ(ReadLevelFacts(files, kAssets, 4).tags, (std::set<std::string>{"boss"}));
  EXPECT_EQ(ReadLevelFacts(files, kAssets, 5).tags, (std::set<std::string>{"ufo"}));
  EXPECT_TRUE(ReadLevelFacts(files, kAssets, 2).tags.empty());
  EXPECT_TRUE(ReadLevelFacts(files, kAssets, 2).exists);
  EXPECT_FALSE(ReadLevelFacts(files, kAssets, 99).exists);
}

}  // namespace
}  // namespace lanekeep::test
