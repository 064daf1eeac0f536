// The record of a career run: one row per level attempt, what was bought between levels, and how the run
// ended; written as JSON (the same run gives the same bytes: no wall clock in it), as a text table and as
// an SVG picture of the curve (house left and duration per level, coins over the campaign). The formats
// are in docs/career.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/misc/CareerPolicy.h"

namespace lanekeep {

// The stored stocks the report follows, in this order.
inline constexpr const char* kCareerStockKeys[] = {"countgun2", "countgun3", "countboom", "countfire",
                                                   "counttulanh"};

struct BoughtItem {
  std::string item;
  std::string method;
  std::string rule;
  int price = 0;  // what the coin total fell by
  std::string key;
  int added = 0;  // what the key rose by
};

struct LevelAttempt {
  int level = 0;
  int attempt = 0;  // 1 for the first try of the level
  bool won = false;
  // False for an attempt the frame limit cut off: it has not paid out (earned 0, won false).
  bool finished = true;
  double seconds = 0.0;  // game time from the level's load to its payout
  float house = 0.0f;    // the house bar at the payout, 0 .. 1
  int revives = 0;       // 800 coins each
  int coinsBefore = 0;   // "coinsum" when the level loaded
  int coinsAfter = 0;    // "coinsum" when the player left the end panel
  int earned = 0;        // the level's payout as the level counted it, doubled reward and bonus included
  bool doubled = false;  // the end panel's reward offer was taken
  std::map<std::string, int> stockBefore, stockAfter;
  std::vector<BoughtItem> purchases;  // made after this attempt, before the next
  // Stock used in the level, less what the level gave (gifts, pickups), per stock key.
  int Spent(const std::string& key) const;
};

struct CareerReport {
  std::string policy;
  unsigned seed = 0;
  int levels = 0;  // the campaign's length: levels 1 .. levels
  int startCoins = 0;
  int startOpenLevel = 0;
  std::map<std::string, int> startStock;
  std::vector<BoughtItem> openingPurchases;  // before the first attempt
  std::vector<LevelAttempt> attempts;
  // "won", "lost" (a level lost too many times), "stuck" (the next level did not open) or "frame limit".
  std::string outcome = "frame limit";
  int finalCoins = 0;
  int finalOpenLevel = 0;
  std::map<std::string, int> finalStock;

  std::string Json() const;
  std::string Table() const;
  std::string Svg() const;
};

}  // namespace lanekeep
