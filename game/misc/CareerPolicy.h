// How the career player shops: a small rule list read from a JSON file (assets/career/*.json), and the
// choice of the next purchase it makes from what the shop shows. The rules are tried in order; the first
// that wants something affordable names the purchase. Every purchase keeps `reserve` coins back (a
// revive's 800). The file format is in docs/career.md.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lk {
class FileLayer;
class Log;
}  // namespace lk

namespace lanekeep {

// One line of the shop the policy may buy from.
struct ShopLine {
  enum class Kind { Unlock, Upgrade, Pack };
  Kind kind = Kind::Unlock;
  const char* item = "";    // the policy's name: "shotgun", "clip", "uzi", "m16", "bomb", "fire", "freezer"
  const char* method = "";  // the shop's purchase method its button calls
  const char* key = "";     // the stored key it raises
  int step = 1;             // how much a purchase adds to the key
  int top = 0;              // the shop refuses the purchase when the key is above this
  const char* owned = "";   // unlocks and packs: the availability key that says the item is usable
};

// Every line, in the shop's order.
const std::vector<ShopLine>& ShopLines();
const ShopLine* FindShopLine(ShopLine::Kind kind, const std::string& item);

// What a coming level holds, read from its scene file.
struct LevelFacts {
  bool exists = false;
  std::set<std::string> tags;  // "ufo" (an arrival UFO), "boss" (a boss enemy)
};

// Reads ASSETS/scenes/levelN.json (bounded) and names what it holds; a missing or unreadable file gives
// facts with exists false.
LevelFacts ReadLevelFacts(lk::FileLayer& files, const std::filesystem::path& assetsDir, int level);

// What the shop shows when the player decides.
struct ShopView {
  int coins = 0;
  int nextLevel = 1;
  LevelFacts next;
  // Stored values by key (read only).
  std::map<std::string, int> keys;
  // The price on each purchase method's button; absent when the button shows no number ("MAX").
  std::map<std::string, int> prices;
  // Methods whose tap bought nothing this visit: not tried again.
  std::set<std::string> refused;

  int Key(const char* key) const;
};

struct Purchase {
  std::string method;
  std::string item;  // "uzi unlock", "shotgun upgrade 2", "bomb pack" ...
  std::string rule;  // the rule that chose it
  int price = 0;
};

class CareerPolicy {
 public:
  struct Rule {
    enum class Type { Unlock, Stock, Upgrades };
    Type type = Type::Unlock;
    std::string item;                     // Unlock, Stock
    int from = 1;                         // Unlock: once this level or a later one is next
    int upTo = 0;                         // Stock: top the stock up to this many
    std::set<std::string> before;         // Stock: only before levels with one of these tags (empty: always)
    bool save = false;                    // when it cannot pay, nothing after it is bought (saving up)
    std::map<std::string, float> weight;  // Upgrades: how much the player values each line
  };

  // Parses policy text; on failure returns nothing and logs one line per problem as "FILE: field: problem".
  static std::optional<CareerPolicy> Parse(const std::string& text, const std::string& file, lk::Log& log);
  static std::optional<CareerPolicy> Load(lk::FileLayer& files, const std::filesystem::path& file,
                                          lk::Log& log);

  const std::string& Name() const { return name_; }
  int Reserve() const { return reserve_; }
  bool DoubleReward() const { return doubleReward_; }
  const std::vector<Rule>& Rules() const { return rules_; }

  // The next purchase to make, or nothing when the player is done shopping.
  std::optional<Purchase> Next(const ShopView& view) const;

 private:
  std::optional<Purchase> Try(const Rule& rule, const ShopView& view, bool& blocked) const;
  std::optional<Purchase> BestUpgrade(const Rule& rule, const ShopView& view, bool& blocked) const;

  std::string name_;
  int reserve_ = 0;
  bool doubleReward_ = true;
  std::vector<Rule> rules_;
};

// Whether the shop shows the item as usable: bought, or won from a gift (the shotgun always is).
bool Owns(const ShopView& view, const std::string& item);

}  // namespace lanekeep
