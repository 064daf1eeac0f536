// The career run end to end: whole runs of `lanekeep --career` on the game's own assets, headless, read
// through the report it writes (--career-report) and the stored settings it leaves (--print-settings).
// These runs play the whole campaign, so the suite stays out of the sanitizer build (label "career").
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "app/RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = LANEKEEP_ASSETS_DIR;
constexpr auto kCareerTimeout = std::chrono::seconds(280);
const char* const kStockKeys[] = {"countgun2", "countgun3", "countboom", "countfire", "counttulanh"};

// The campaign's bounds for the tuned levels: 1 to 4 minutes of game time, at most one revive, won at the
// first attempt.
constexpr double kMinSeconds = 60.0;
constexpr double kMaxSeconds = 240.0;
constexpr int kMaxRevives = 1;
constexpr int kReviveCost = 800;
// The difficulty curve: the house left at the payout (0 for a level that needed a revive) falls from about
// 0.9 on the early levels to about 0.3 on the last ones. Checked on one seed, so by averages with room
// for a seed's swings: levels 2-8 keep at least kEarlyHouse on average, levels 26-30 at most kLateHouse,
// and each third of the campaign ends lower than the one before.
constexpr double kEarlyHouse = 0.8;
constexpr double kLateHouse = 0.5;

// Levels 1, 2 ... as long as the assets hold each scene.
int CatalogLevels() {
  int n = 0;
  while (n < 30 && std::filesystem::exists(kAssets / "scenes" / ("level" + std::to_string(n + 1) + ".json")))
    ++n;
  return n;
}

// The stored settings the career's --print-settings listed, by key.
std::map<std::string, int> Settings(const std::string& out) {
  return PrintedSettings(out).All();
}

struct Career {
  TempDir data;
  TempDir out;
  ProcessResult run;
  json report;
  std::string reportText;

  std::vector<std::string> Args(unsigned seed, const std::string& policy) const {
    std::vector<std::string> args = {
        "--career",           "--assets",           kAssets.string(),
        "--data-dir",         data.Path().string(), "--seed",
        std::to_string(seed), "--career-report",    (out / "report.json").string(),
        "--print-settings"};
    if (!policy.empty()) args.insert(args.end(), {"--career-policy", (kAssets / "career" / policy).string()});
    return args;
  }
  void Finish() {
    reportText = ReadFile(out / "report.json");
    report = json::parse(reportText);
  }
  void Play(unsigned seed, const std::string& policy = "") {
    run = RunLanekeep(Args(seed, policy), kCareerTimeout);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Finish();
  }
};

// Every coin and every stocked item the stored settings hold is accounted for by the report: what each
// level paid, the revives, the purchases and the stock the levels used.
void ExpectBooksBalance(const json& report, const std::map<std::string, int>& settings) {
  long long coins = report["start"]["coins"];
  std::map<std::string, long long> stock;
  for (const char* key : kStockKeys)
    stock[key] = report["start"]["stock"][key];
  const auto buy = [&](const json& purchases) {
    for (const json& p : purchases) {
      coins -= p["price"].get<int>();
      if (stock.count(p["key"])) stock[p["key"]] += p["added"].get<int>();
    }
  };
  buy(report["openingPurchases"]);
  for (const json& a : report["attempts"]) {
    SCOPED_TRACE("level " + std::to_string(a["level"].get<int>()) + " attempt " +
                 std::to_string(a["attempt"].get<int>()));
    EXPECT_EQ(a["coinsBefore"].get<long long>(), coins);
    const long long change = a["earned"].get<long long>() - kReviveCost * a["revives"].get<long long>();
    EXPECT_EQ(a["coinsAfter"].get<long long>() - a["coinsBefore"].get<long long>(), change);
    coins += change;
    for (const char* key : kStockKeys) {
      EXPECT_EQ(a["stockBefore"][key].get<long long>(), stock[key]) << key;
      stock[key] -= a["stockSpent"][key].get<long long>();
    }
    buy(a["purchasesAfter"]);
  }
  EXPECT_EQ(report["final"]["coins"].get<long long>(), coins);
  EXPECT_EQ(settings.at("coinsum"), coins);
  for (const char* key : kStockKeys)
    EXPECT_EQ(settings.at(key), stock[key]) << key;
}

TEST(CareerTest, FromAnEmptyFolderEveryLevelIsWonInOrderWithinTheCurvesBounds) {
  const int levels = CatalogLevels();
  ASSERT_GE(levels, 1);
  Career career;
  career.Play(1);
  const json& r = career.report;
  EXPECT_EQ(r["levels"], levels);
  EXPECT_EQ(r["outcome"], "won");
  EXPECT_EQ(r["start"]["coins"], 3000);
  ASSERT_EQ(r["attempts"].size(), static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) {
    const json& a = r["attempts"][i];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(a["level"], i + 1);
    EXPECT_EQ(a["attempt"], 1);
    EXPECT_EQ(a["won"], true);
    EXPECT_EQ(a["finished"], true);
    EXPECT_LE(a["revives"].get<int>(), kMaxRevives);
    EXPECT_GE(a["seconds"].get<double>(), kMinSeconds);
    EXPECT_LE(a["seconds"].get<double>(), kMaxSeconds);
    EXPECT_GT(a["house"].get<double>(), 0.0);
  }
  if (levels == 30) {
    const auto mean = [&](int from, int to) {
      double sum = 0;
      for (int level = from; level <= to; ++level) {
        const json& a = r["attempts"][level - 1];
        sum += a["revives"].get<int>() > 0 ? 0.0 : a["house"].get<double>();
      }
      return sum / (to - from + 1);
    };
    EXPECT_GE(mean(2, 8), kEarlyHouse);
    EXPECT_LE(mean(26, 30), kLateHouse);
    EXPECT_GT(mean(1, 10), mean(11, 20));
    EXPECT_GT(mean(11, 20), mean(21, 30));
  }
  const auto settings = Settings(career.run.out);
  EXPECT_EQ(settings.at("openlevel"), levels);
  EXPECT_EQ(r["final"]["openlevel"], levels);
  ExpectBooksBalance(r, settings);
  // The table at the end names every attempt.
  EXPECT_NE(career.run.out.find("career: policy \"thoughtful\", seed 1, levels 1-" + std::to_string(levels) +
                                ", won"),
            std::string::npos)
      << career.run.out;
}

TEST(CareerTest, TheSameSeedGivesTheSameReportByteForByte) {
  // Both careers run at once, each on its own data folder.
  Career first, second;
  ChildProcess a(first.Args(7, "")), b(second.Args(7, ""));
  first.run = a.Wait(kCareerTimeout);
  second.run = b.Wait(kCareerTimeout);
  ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
  ASSERT_EQ(second.run.exitCode, 0) << second.run.err;
  first.Finish();
  second.Finish();
  EXPECT_FALSE(first.report["attempts"].empty());
  EXPECT_EQ(first.reportText, second.reportText);
}

TEST(CareerTest, AFolderPartWayThroughResumesAtItsNextLevel) {
  const int levels = CatalogLevels();
  ASSERT_GE(levels, 3);
  const int open = levels - 2;
  Career career;
  WriteFile(career.data / "settings.json", "{\"openlevel\": " + std::to_string(open) +
                                               ", \"coinsum\": 5200, \"intro\": 1, \"boom\": 1, \"fire\": 1, "
                                               "\"tulanh\": 1, \"gun2\": 1, \"gun3\": 1, "
                                               "\"countboom\": 3, \"countgun2\": 64, \"countbigclip\": 2}\n");
  career.Play(3);
  const json& r = career.report;
  EXPECT_EQ(r["start"]["openlevel"], open);
  EXPECT_EQ(r["start"]["coins"], 5200);
  EXPECT_EQ(r["start"]["stock"]["countboom"], 3);
  EXPECT_EQ(r["outcome"], "won");
  ASSERT_FALSE(r["attempts"].empty());
  EXPECT_EQ(r["attempts"][0]["level"], open + 1);
  EXPECT_EQ(r["attempts"].back()["level"], levels);
  const auto settings = Settings(career.run.out);
  EXPECT_EQ(settings.at("openlevel"), levels);
  ExpectBooksBalance(r, settings);
}

TEST(CareerTest, ThePlayerWhoNeverShopsBuysNothing) {
  const int levels = CatalogLevels();
  Career career;
  // Near the end, to keep it quick (a player who never shops may lose there, or win: either way nothing is
  // bought and every coin is accounted for).
  WriteFile(career.data / "settings.json", "{\"openlevel\": " + std::to_string(std::max(0, levels - 2)) +
                                               ", \"coinsum\": 9000, \"intro\": 1}\n");
  career.Play(2, "never-shop.json");
  const json& r = career.report;
  EXPECT_EQ(r["policy"], "never shops");
  EXPECT_TRUE(r["openingPurchases"].empty());
  for (const json& a : r["attempts"])
    EXPECT_TRUE(a["purchasesAfter"].empty());
  const auto settings = Settings(career.run.out);
  for (const char* key : {"uziunlock", "m16unlock", "boomunlock", "fireunlock", "tulanhunlock",
                          "upgradeshotgun", "countbigclip"})
    EXPECT_EQ(settings.at(key), 0) << key;
  ExpectBooksBalance(r, settings);
}

// A copy of the game's data in which the first level's goblins cannot be killed.
std::filesystem::path UnwinnableAssets(const TempDir& dir) {
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::create_directories(assets);
  for (const char* part : {"scenes", "prefabs", "anim", "career"})
    std::filesystem::copy(kAssets / part, assets / part, std::filesystem::copy_options::recursive);
  json goblin = json::parse(ReadFile(assets / "prefabs" / "Goblin1.json"));
  for (json& c : goblin["object"]["components"]) {
    if (c["type"] == "GoblinControler") c["dameGoblin"] = 1000000;
  }
  WriteFile(assets / "prefabs" / "Goblin1.json", goblin.dump(1));
  return assets;
}

TEST(CareerTest, ALevelLostTheSetNumberOfTimesEndsTheCareer) {
  Career career;
  const std::filesystem::path assets = UnwinnableAssets(career.out);
  std::vector<std::string> args = career.Args(1, "");
  args[2] = assets.string();
  args.insert(args.end(), {"--career-losses", "2"});
  career.run = RunLanekeep(args, kCareerTimeout);
  ASSERT_EQ(career.run.exitCode, 0) << career.run.err;
  career.Finish();
  const json& r = career.report;
  EXPECT_EQ(r["outcome"], "lost");
  ASSERT_EQ(r["attempts"].size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r["attempts"][i]["level"], 1);
    EXPECT_EQ(r["attempts"][i]["attempt"], i + 1);
    EXPECT_EQ(r["attempts"][i]["won"], false);
    EXPECT_EQ(r["attempts"][i]["finished"], true);
  }
  const auto settings = Settings(career.run.out);
  EXPECT_EQ(settings.at("openlevel"), 0);
  ExpectBooksBalance(r, settings);
}

TEST(CareerTest, AtTheFrameLimitTheCareerStopsWithTheAttemptsItFinished) {
  Career career;
  // About two levels' worth of frames: the last attempt is cut off before its payout.
  std::vector<std::string> args = career.Args(4, "");
  args.insert(args.end(), {"--frames", "9000"});
  career.run = RunLanekeep(args, kCareerTimeout);
  ASSERT_EQ(career.run.exitCode, 0) << career.run.err;
  career.Finish();
  const json& r = career.report;
  EXPECT_EQ(r["outcome"], "frame limit");
  ASSERT_FALSE(r["attempts"].empty());
  EXPECT_LT(r["attempts"].size(), static_cast<std::size_t>(CatalogLevels()));
  const json& last = r["attempts"].back();
  EXPECT_EQ(last["finished"], false);
  EXPECT_EQ(last["won"], false);
  EXPECT_EQ(last["earned"], 0);
  EXPECT_EQ(r["attempts"].front()["finished"], true);
  ExpectBooksBalance(r, Settings(career.run.out));
}

TEST(CareerTest, ABadPolicyStopsTheRunBeforeItPlaysAndSaysWhere) {
  Career career;
  const std::filesystem::path policy = career.out / "policy.json";
  WriteFile(policy, R"({"name": "odd", "reserve": -5, "rules": [{"unlock": "cannon"}, {"stock": "bomb"}]})");
  std::vector<std::string> args = career.Args(1, "");
  args.insert(args.end(), {"--career-policy", policy.string()});
  const ProcessResult run = RunLanekeep(args);
  EXPECT_EQ(run.exitCode, 2);
  const std::string file = policy.string();
  EXPECT_NE(run.err.find(file + ": reserve: expected a whole number from 0"), std::string::npos) << run.err;
  EXPECT_NE(
      run.err.find(file + ": rules[0].unlock: expected one of uzi, m16, bomb, fire, freezer, got \"cannon\""),
      std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(file + ": rules[1].upTo: missing"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(career.out / "report.json"));
  EXPECT_FALSE(std::filesystem::exists(career.data / "settings.json"));
}

}  // namespace
}  // namespace lanekeep::test
