/*
 * Turns a shopping policy file into a list of rules and picks the next purchase from a snapshot of
 * the shop. One table of shop lines ties item names to buttons, stored keys and limits; the parser
 * checks names against it, so that the choosing code can look up a rule's line without a null
 * check. Parsing gathers the problems it finds in the fields and then rejects the policy as a
 * whole. Choosing walks the rules in order and changes nothing: it returns one purchase, and the
 * caller comes back with a new snapshot. Level facts supply the tags that stock rules can wait
 * for.
 */
#include "game/misc/CareerPolicy.h"

#include <algorithm>
#include <functional>

#include "game/items/ManagerItem.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIStartGame.h"
#include "platform/FileLayer.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace lanekeep {

namespace {

using Kind = ShopLine::Kind;
using nlohmann::json;

// Policy files and scene files are small; anything larger is not one of ours.
constexpr std::size_t kMaxPolicyBytes = 64 * 1024;
constexpr std::size_t kMaxSceneBytes = 8 * 1024 * 1024;

// An item name may appear once per kind: "uzi" has an unlock, an upgrade and a pack, and
// FindShopLine tells them apart by kind. These names are also the words a policy file must use.
// The order matters, since BestUpgrade keeps the earlier line on a tie.
const std::vector<ShopLine> kLines = {
    {Kind::Unlock, "uzi", "UziUnlock", keys::kUziUnlock, 1, 0, keys::kGun2},
    {Kind::Unlock, "m16", "M16Unlock", keys::kM16Unlock, 1, 0, keys::kGun3},
    {Kind::Unlock, "bomb", "BoomUnlock", keys::kBoomUnlock, 1, 0, keys::kBoom},
    {Kind::Unlock, "fire", "FireUnlock", keys::kFireUnlock, 1, 0, keys::kFire},
    {Kind::Unlock, "freezer", "TulanhUnlock", keys::kTulanhUnlock, 1, 0, keys::kTulanh},
    {Kind::Upgrade, "clip", "BigClip", keys::kCountBigClip, 1, 5, ""},
    {Kind::Upgrade, "shotgun", "UpgradeDame", keys::kUpgradeShotgun, 1, 4, ""},
    {Kind::Upgrade, "uzi", "UziUpgrade", keys::kUpgradeUzi, 1, 4, keys::kGun2},
    {Kind::Upgrade, "m16", "M16Upgrade", keys::kUpgradeM16, 1, 4, keys::kGun3},
    {Kind::Upgrade, "bomb", "BoomUpgrade", keys::kUpgradeBoom, 1, 3, keys::kBoom},
    {Kind::Upgrade, "fire", "FireUpgrade", keys::kUpgradeFire, 1, 3, keys::kFire},
    {Kind::Upgrade, "freezer", "TulanhUpgrade", keys::kUpgradeTulanh, 1, 3, keys::kTulanh},
    {Kind::Pack, "uzi", "BuyAmmoUzi", keys::kCountGun2, 32, 448, keys::kGun2},
    {Kind::Pack, "m16", "BuyAmmoM16", keys::kCountGun3, 28, 392, keys::kGun3},
    {Kind::Pack, "bomb", "BuyAmmoBoom", keys::kCountBoom, 1, 19, keys::kBoom},
    {Kind::Pack, "fire", "BuyAmmoFire", keys::kCountFire, 1, 19, keys::kFire},
    {Kind::Pack, "freezer", "BuyAmmoTulanh", keys::kCountTulanh, 1, 19, keys::kTulanh},
};

// ReadLevelFacts produces these same two tags. A tag accepted here but not produced there would
// make a stock rule that is never due.
const std::set<std::string> kTags = {"ufo", "boss"};

// The shotgun's clip before any clip upgrade (shells); each upgrade adds one.
constexpr int kShellsBeforeUpgrades = 6;

std::string ItemNames(Kind kind) {
  std::string out;
  for (const ShopLine& line : kLines) {
    if (line.kind == kind) out += (out.empty() ? "" : ", ") + std::string(line.item);
  }
  return out;
}

// Reads a policy file's fields, saying what is wrong with each.
class Reader {
 public:
  // Keeps references only, so the file name and the log must outlive the reader.
  Reader(const std::string& file, lk::Log& log) : file_(file), log_(log) {}
  // Goes from true to false and never back. Reading continues with fallback values after a
  // problem, so one run can report several, and Parse checks the flag at the end.
  bool ok = true;

  void Problem(const std::string& field, const std::string& what) {
    log_.Error(file_ + ": " + field + ": " + what);
    ok = false;
  }
  int Int(const json& object, const char* key, const std::string& field, int min, int max, int otherwise) {
    // A missing field is no problem here; a field that must be present needs its own check, as
    // "upTo" has.
    if (!object.contains(key)) return otherwise;
    const json& v = object[key];
    // The type is tested first because reading a number out of text would throw. The range is
    // tested as long long, so 5000000000 is refused instead of being cut to an int.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
      Problem(field, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", got " + lk::Shortened(v.dump()));
      return otherwise;
    }
    return v.get<int>();
  }
  bool Bool(const json& object, const char* key, const std::string& field, bool otherwise) {
    if (!object.contains(key)) return otherwise;
    if (!object[key].is_boolean()) {
      Problem(field, "expected true or false, got " + lk::Shortened(object[key].dump()));
      return otherwise;
    }
    return object[key].get<bool>();
  }
  // Catches misspelled optional fields, which would otherwise quietly take their defaults. The key
  // is appended to the prefix: "rules[2]." and "form" are reported as "rules[2].form".
  void OnlyKeys(const json& object, const std::string& field, std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
      const std::string& key = item.key();
      if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
        Problem(field + key, "unknown field");
    }
  }

 private:
  const std::string& file_;
  lk::Log& log_;
};

// The first of unlock, stock and upgrades that is present sets the type. A rule holding both
// unlock and stock is read as an unlock, and OnlyKeys then reports "stock" as unknown.
void ReadRule(Reader& in, const json& r, const std::string& at, CareerPolicy::Rule& rule) {
  using Type = CareerPolicy::Rule::Type;
  const auto item = [&](const char* key, Kind kind) {
    const json& v = r[key];
    // Only a name with a line of this kind gets through; Try dereferences the result of the same
    // lookup and depends on this.
    if (!v.is_string() || !FindShopLine(kind, v.get<std::string>())) {
      in.Problem(at + key, "expected one of " + ItemNames(kind) + ", got " + lk::Shortened(v.dump()));
      return;
    }
    rule.item = v.get<std::string>();
  };
  if (r.contains("unlock")) {
    rule.type = Type::Unlock;
    in.OnlyKeys(r, at, {"unlock", "from", "save"});
    item("unlock", Kind::Unlock);
    rule.from = in.Int(r, "from", at + "from", 1, 1000, 1);
    // Unlocks save by default, while stock and upgrade rules do not: an unlock that is too dear
    // holds back the rules after it.
    rule.save = in.Bool(r, "save", at + "save", true);
  } else if (r.contains("stock")) {
    rule.type = Type::Stock;
    in.OnlyKeys(r, at, {"stock", "upTo", "before", "save"});
    item("stock", Kind::Pack);
    if (!r.contains("upTo")) in.Problem(at + "upTo", "missing: how many to keep in stock");
    rule.upTo = in.Int(r, "upTo", at + "upTo", 1, 480, 0);
    rule.save = in.Bool(r, "save", at + "save", false);
    if (r.contains("before")) {
      const json& tags = r["before"];
      if (!tags.is_array()) in.Problem(at + "before", "expected a list of level tags (\"ufo\", \"boss\")");
      // A value that is no list is replaced by an empty one, so it is reported once and not
      // walked.
      for (const json& t : tags.is_array() ? tags : json::array()) {
        if (t.is_string() && kTags.count(t.get<std::string>())) {
          rule.before.insert(t.get<std::string>());
        } else {
          in.Problem(at + "before", "expected \"ufo\" or \"boss\", got " + lk::Shortened(t.dump()));
        }
      }
    }
  } else if (r.contains("upgrades")) {
    rule.type = Type::Upgrades;
    in.OnlyKeys(r, at, {"upgrades", "save"});
    rule.save = in.Bool(r, "save", at + "save", false);
    const json& weights = r["upgrades"];
    if (!weights.is_object() || weights.empty()) {
      in.Problem(at + "upgrades", "expected an object of line names and their values, e.g. {\"shotgun\": 3}");
      return;
    }
    for (const auto& [name, w] : weights.items()) {
      if (!FindShopLine(Kind::Upgrade, name)) {
        in.Problem(at + "upgrades." + name,
                   "not an upgrade line; expected one of " + ItemNames(Kind::Upgrade));
      } else if (!w.is_number() || !(w.get<double>() > 0.0) || w.get<double>() > 1000.0) {
        in.Problem(at + "upgrades." + name,
                   "expected a value above 0 and at most 1000, got " + lk::Shortened(w.dump()));
      } else {
        rule.weight[name] = w.get<float>();
      }
    }
  } else {
    in.Problem(at.substr(0, at.size() - 1), "expected a rule with \"unlock\", \"stock\" or \"upgrades\"");
  }
}

// Collects the text under every "prefab" key at any level of the scene, down to the depth limit
// that bounds the recursion. The set keeps a prefab used many times as one name.
void FindPrefabs(const json& node, std::set<std::string>& prefabs, int depth) {
  if (depth > lk::kMaxJsonDepth) return;
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "prefab" && value.is_string()) prefabs.insert(value.get<std::string>());
      FindPrefabs(value, prefabs, depth + 1);
    }
  } else if (node.is_array()) {
    for (const json& value : node)
      FindPrefabs(value, prefabs, depth + 1);
  }
}

// What the next rung of an upgrade line adds, as a share of what the line does now: one shell more of the
// clip, or one hit's damage. A rung that adds nothing by itself (the shotgun's first) is valued as its
// share of the first gain ahead; 0 when no rung ahead adds anything.
float RungGain(const ShopLine& line, int level) {
  // With no clip upgrades the next shell adds 1/6; after two upgrades it adds 1/8.
  if (std::string(line.key) == keys::kCountBigClip)
    return 1.0f / static_cast<float>(kShellsBeforeUpgrades + level);
  const float now = ManagerItem::DameForUpgrade(line.key, level);
  // Without a positive damage now there is nothing to take a share of, and the division below
  // would fail.
  if (!(now > 0.0f)) return 0.0f;
  // The search reaches top + 1 because a line at its top level can still be bought once more. With
  // damage 10 now, 10 after one rung and 14 after two, the gain is 4 / 10 / 2 = 0.2.
  for (int rungs = 1; level + rungs <= line.top + 1; ++rungs) {
    const float gain = ManagerItem::DameForUpgrade(line.key, level + rungs) - now;
    if (gain > 0.0f) return gain / now / static_cast<float>(rungs);
  }
  return 0.0f;
}

}  // namespace

const std::vector<ShopLine>& ShopLines() {
  return kLines;
}

// The pointer leads into the constant table and stays valid while the program runs; it is null
// when the kind has no such item.
const ShopLine* FindShopLine(Kind kind, const std::string& item) {
  for (const ShopLine& line : kLines) {
    if (line.kind == kind && item == line.item) return &line;
  }
  return nullptr;
}

LevelFacts ReadLevelFacts(lk::FileLayer& files, const std::filesystem::path& assetsDir, int level) {
  LevelFacts facts;
  const auto text = files.ReadFile(assetsDir / "scenes" / (UIStartGame::LevelScene(level) + ".json"),
                                   kMaxSceneBytes, nullptr);
  json scene;
  std::string error;
  // A level whose scene cannot be read or parsed returns the default facts without a message.
  if (!text || !lk::ParseJson(*text, scene, error)) return facts;
  facts.exists = true;
  std::set<std::string> prefabs;
  FindPrefabs(scene, prefabs, 0);
  for (const std::string& p : prefabs) {
    if (p == "ArrivalUFO") facts.tags.insert("ufo");
    // Searching backwards from position 0 matches only at the start: "Boss2" counts, "MiniBoss"
    // does not.
    if (p.rfind("Boss", 0) == 0) facts.tags.insert("boss");
  }
  return facts;
}

// A key missing from the snapshot reads as 0, that is not owned, no stock or no upgrade.
int ShopView::Key(const char* key) const {
  const auto it = keys.find(key);
  return it == keys.end() ? 0 : it->second;
}

bool Owns(const ShopView& view, const std::string& item) {
  // These two have no unlock line, so the lookup below would call them not owned.
  if (item == "shotgun" || item == "clip") return true;
  const ShopLine* unlock = FindShopLine(Kind::Unlock, item);
  return unlock && (view.Key(unlock->key) == 1 || view.Key(unlock->owned) == 1);
}

std::optional<CareerPolicy> CareerPolicy::Parse(const std::string& text, const std::string& file,
                                                lk::Log& log) {
  json root;
  std::string error;
  if (!lk::ParseJson(text, root, error)) {
    log.Error(file + ": " + error);
    return std::nullopt;
  }
  Reader in(file, log);
  // The field checks below need an object, so anything else ends the parsing at once.
  if (!root.is_object()) {
    in.Problem("(top)", "expected an object with \"name\", \"reserve\" and \"rules\"");
    return std::nullopt;
  }
  in.OnlyKeys(root, "", {"name", "reserve", "doubleReward", "rules"});
  CareerPolicy policy;
  if (!root.contains("name") || !root["name"].is_string() || root["name"].get<std::string>().empty()) {
    in.Problem("name", "expected the policy's name as text");
  } else {
    policy.name_ = root["name"].get<std::string>();
  }
  policy.reserve_ = in.Int(root, "reserve", "reserve", 0, 1000000, 0);
  policy.doubleReward_ = in.Bool(root, "doubleReward", "doubleReward", true);
  // A policy without rules is accepted and buys nothing.
  const json rules = root.value("rules", json::array());
  if (!rules.is_array()) in.Problem("rules", "expected a list of rules");
  for (std::size_t i = 0; rules.is_array() && i < rules.size(); ++i) {
    const std::string at = "rules[" + std::to_string(i) + "].";
    if (!rules[i].is_object()) {
      in.Problem(at.substr(0, at.size() - 1), "expected an object");
      continue;
    }
    Rule rule;
    ReadRule(in, rules[i], at, rule);
    policy.rules_.push_back(std::move(rule));
  }
  // Faulty rules are in the list as well by now; dropping the whole policy keeps them from being
  // used.
  if (!in.ok) return std::nullopt;
  return policy;
}

std::optional<CareerPolicy> CareerPolicy::Load(lk::FileLayer& files, const std::filesystem::path& file,
                                               lk::Log& log) {
  std::string error;
  const auto text = files.ReadFile(file, kMaxPolicyBytes, &error);
  if (!text) {
    log.Error(file.string() + ": cannot read the shopping policy" + (error.empty() ? "" : ": " + error));
    return std::nullopt;
  }
  return Parse(*text, file.string(), log);
}

// Earlier rules have priority. With 300 coins, a saving unlock at 500 ends the search even if a
// later pack costs 50; without `save` the pack would be considered.
std::optional<Purchase> CareerPolicy::Next(const ShopView& view) const {
  for (const Rule& rule : rules_) {
    bool blocked = false;
    if (auto purchase = Try(rule, view, blocked)) return purchase;
    if (blocked && rule.save) return std::nullopt;
  }
  return std::nullopt;
}

// The purchase `rule` wants now, if the player can pay for it and keep the reserve; `blocked` says it
// wanted one but could not pay.
std::optional<Purchase> CareerPolicy::Try(const Rule& rule, const ShopView& view, bool& blocked) const {
  const auto affordable = [&](const ShopLine& line, Purchase& out) {
    // A refused or unpriced line fails without setting `blocked`, so a saving rule does not hold
    // up the others for something that cannot be bought.
    if (view.refused.count(line.method)) return false;
    const auto price = view.prices.find(line.method);
    if (price == view.prices.end()) return false;
    // Exactly the reserve may remain: with 500 coins and a reserve of 100, a price of 400 passes
    // and 401 blocks.
    if (view.coins - price->second < reserve_) {
      blocked = true;
      return false;
    }
    out.method = line.method;
    out.price = price->second;
    return true;
  };
  Purchase p;
  switch (rule.type) {
    case Rule::Type::Unlock: {
      const ShopLine& line = *FindShopLine(Kind::Unlock, rule.item);
      // The price test must stay last. If it ran first, an item already owned or not yet due could
      // set `blocked` and stop the rules after it.
      if (view.nextLevel < rule.from || Owns(view, rule.item) || !affordable(line, p)) return std::nullopt;
      p.item = rule.item + " unlock";
      p.rule = "unlock " + rule.item + " from level " + std::to_string(rule.from);
      return p;
    }
    case Rule::Type::Stock: {
      const ShopLine& line = *FindShopLine(Kind::Pack, rule.item);
      // Without tags the rule is due before any level; with several, one that the next level has
      // is enough.
      const bool due =
          rule.before.empty() || std::any_of(rule.before.begin(), rule.before.end(),
                                             [&](auto& t) { return view.next.tags.count(t) > 0; });
      const int stock = view.Key(line.key);
      // The stock is compared as it is before buying, so a pack of several units can carry it past
      // upTo. The line's top is the highest stock at which a pack is still bought: 448 for the
      // uzi, not 449.
      if (!due || !Owns(view, rule.item) || stock >= rule.upTo || stock > line.top || !affordable(line, p))
        return std::nullopt;
      p.item = rule.item + " pack";
      p.rule = "stock " + rule.item + " up to " + std::to_string(rule.upTo);
      for (const std::string& tag : rule.before)
        p.rule += (tag == *rule.before.begin() ? " before " : "/") + tag;
      return p;
    }
    case Rule::Type::Upgrades:
      return BestUpgrade(rule, view, blocked);
  }
  return std::nullopt;
}

// Among the owned lines below their top that the player can pay for, the rung with the most value per coin
// (weight × what the rung adds / price); ties go to the line listed first in the shop.
std::optional<Purchase> CareerPolicy::BestUpgrade(const Rule& rule, const ShopView& view,
                                                  bool& blocked) const {
  std::optional<Purchase> best;
  float bestValue = 0.0f;
  for (const ShopLine& line : kLines) {
    if (line.kind != Kind::Upgrade || view.refused.count(line.method)) continue;
    const auto weight = rule.weight.find(line.item);
    const auto price = view.prices.find(line.method);
    // The price is a divisor further down, so zero and negative prices are left out. An upgrade
    // line without a weight in the rule is not considered at all.
    if (weight == rule.weight.end() || price == view.prices.end() || price->second <= 0) continue;
    if (!Owns(view, line.item) || view.Key(line.key) > line.top) continue;
    if (view.coins - price->second < reserve_) {
      // May be set although another line is affordable. Next looks at the purchase first, so the
      // flag counts only when no line was chosen.
      blocked = true;
      continue;
    }
    // A clip at level 0 with weight 2 and price 100 scores 2 / 6 / 100, about 0.0033; a shotgun
    // rung with weight 3, gain 0.2 and price 150 scores 0.004 and wins.
    const float value =
        weight->second * RungGain(line, view.Key(line.key)) / static_cast<float>(price->second);
    if (!(value > 0.0f)) continue;
    // Only a strictly greater value replaces the best one, which leaves a tie with the earlier
    // line.
    if (best && !(value > bestValue)) continue;
    bestValue = value;
    // The text names the level the purchase leads to: a shotgun at level 2 gives "shotgun upgrade
    // 3".
    best =
        Purchase{line.method, std::string(line.item) + " upgrade " + std::to_string(view.Key(line.key) + 1),
                 "upgrades by value per coin", price->second};
  }
  return best;
}

}  // namespace lanekeep
