/*
 * Turns a filled-in career record into three finished strings and leaves writing them anywhere to
 * the caller. The three writers are const and independent, so they can be called in any order and
 * as often as needed. The JSON and the table both walk kCareerStockKeys and share
 * LevelAttempt::Spent, so their stock figures agree in order and value. The picture leaves stocks
 * out and scales its charts from the attempts themselves, which is why it passes over them once
 * before drawing.
 */
#include "game/misc/CareerReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

namespace lanekeep {

namespace {

using ordered = nlohmann::ordered_json;

// Rounded so that the file reads well and a figure never shows float noise.
double Rounded(double value, double unit) {
  // Halves round away from zero, and unit must not be zero. With unit 0.01, 12.346 becomes 1235
  // steps, about 12.35.
  return std::round(value / unit) * unit;
}

// Walks the fixed key list rather than the map, so each stock object has the same keys in the same
// order: a key absent from the map is written as 0, and a map key outside the list is dropped.
ordered Stock(const std::map<std::string, int>& stock) {
  ordered out = ordered::object();
  for (const char* key : kCareerStockKeys) {
    const auto it = stock.find(key);
    out[key] = it == stock.end() ? 0 : it->second;
  }
  return out;
}

ordered Bought(const std::vector<BoughtItem>& items) {
  // Made an array explicitly so that no purchases gives [] rather than null.
  ordered out = ordered::array();
  for (const BoughtItem& b : items) {
    out.push_back({{"item", b.item},
                   {"method", b.method},
                   {"rule", b.rule},
                   {"price", b.price},
                   {"key", b.key},
                   {"added", b.added}});
  }
  return out;
}

// snprintf bounds the write to the buffer, so text past 31 characters would be cut.
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// `right` aligns the text to the right by putting the fill in front. Text already as wide as the
// column is returned whole, so a large number shifts the rest of its row instead of losing digits.
std::string Pad(const std::string& text, std::size_t width, bool right = true) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

// A key missing from either map counts as 0. The result is negative when the level gave more than
// was used: 3 before and 5 after gives -2.
int LevelAttempt::Spent(const std::string& key) const {
  const auto before = stockBefore.find(key);
  const auto after = stockAfter.find(key);
  return (before == stockBefore.end() ? 0 : before->second) - (after == stockAfter.end() ? 0 : after->second);
}

std::string CareerReport::Json() const {
  // The ordered JSON type keeps insertion order, so the order of the assignments below is the
  // order in the file.
  ordered root;
  root["policy"] = policy;
  root["seed"] = seed;
  root["levels"] = levels;
  root["start"] = {{"coins", startCoins}, {"openlevel", startOpenLevel}, {"stock", Stock(startStock)}};
  root["openingPurchases"] = Bought(openingPurchases);
  ordered rows = ordered::array();
  for (const LevelAttempt& a : attempts) {
    ordered spent = ordered::object();
    for (const char* key : kCareerStockKeys)
      spent[key] = a.Spent(key);
    rows.push_back({{"level", a.level},
                    {"attempt", a.attempt},
                    {"won", a.won},
                    {"finished", a.finished},
                    {"seconds", Rounded(a.seconds, 0.01)},
                    {"house", Rounded(a.house, 0.001)},
                    {"revives", a.revives},
                    {"coinsBefore", a.coinsBefore},
                    {"coinsAfter", a.coinsAfter},
                    {"earned", a.earned},
                    {"doubled", a.doubled},
                    {"stockBefore", Stock(a.stockBefore)},
                    {"stockAfter", Stock(a.stockAfter)},
                    {"stockSpent", spent},
                    {"purchasesAfter", Bought(a.purchases)}});
  }
  root["attempts"] = rows;
  root["outcome"] = outcome;
  root["final"] = {{"coins", finalCoins}, {"openlevel", finalOpenLevel}, {"stock", Stock(finalStock)}};
  return root.dump(2) + "\n";
}

std::string CareerReport::Table() const {
  std::ostringstream out;
  out << "career: policy \"" << policy << "\", seed " << seed << ", levels 1-" << levels << ", " << outcome
      << "\n";
  out << "level try result  seconds  house revives coins before  after  earned stock spent (uzi m16 bomb "
         "fire freezer)  bought after\n";
  // The pad widths follow the header text above, so a change to one needs the same change to the
  // other.
  const auto row = [&](const LevelAttempt& a) {
    out << Pad(std::to_string(a.level), 5) << Pad(std::to_string(a.attempt), 4) << "  "
        << Pad(!a.finished ? "cut"
               : a.won     ? "won"
                           : "lost",
               6, false)
        << Pad(Fixed(a.seconds, 1), 8) << Pad(Fixed(a.house, 2), 7) << Pad(std::to_string(a.revives), 8)
        << Pad(std::to_string(a.coinsBefore), 13) << Pad(std::to_string(a.coinsAfter), 7)
        << Pad(std::to_string(a.earned), 8) << "  ";
    // Five numbers in kCareerStockKeys order, such as "0 12 1 0 -2"; the names in the header's
    // brackets rely on that order.
    std::string spent;
    for (const char* key : kCareerStockKeys)
      spent += (spent.empty() ? "" : " ") + std::to_string(a.Spent(key));
    out << Pad(spent, 36, false) << " ";
    std::string bought;
    for (const BoughtItem& b : a.purchases)
      bought += (bought.empty() ? "" : ", ") + b.item + " (" + std::to_string(b.price) + ")";
    out << (bought.empty() ? "-" : bought) << "\n";
  };
  if (!openingPurchases.empty()) {
    out << "    bought before the first level:";
    for (const BoughtItem& b : openingPurchases)
      out << " " << b.item << " (" << b.price << ")";
    out << "\n";
  }
  for (const LevelAttempt& a : attempts)
    row(a);
  out << "end: coins " << finalCoins << ", openlevel " << finalOpenLevel << "\n";
  return out.str();
}

// Three charts stacked: the house left at the end of each attempt, each attempt's game seconds against
// the 1-4 minute band, and the coin total after each attempt.
std::string CareerReport::Svg() const {
  constexpr int kWidth = 960, kChart = 220, kLeft = 70, kRight = 20, kTop = 64, kGap = 60;
  // At least one slot, so that a run without attempts does not divide by zero below.
  const int n = std::max<int>(1, static_cast<int>(attempts.size()));
  const double step = static_cast<double>(kWidth - kLeft - kRight) / n;
  const int height = kTop + 3 * kChart + 2 * kGap + 40;
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
    << "\" viewBox=\"0 0 " << kWidth << " " << height << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  s << "<rect width=\"100%\" height=\"100%\" fill=\"#fff8ec\"/>\n";
  s << "<text x=\"" << kLeft
    << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\" fill=\"#3b2a1a\">Career, policy " << policy
    << ", seed " << seed << ": " << outcome << "</text>\n";
  // Starting at 1 keeps the scale above zero even if no attempt had coins.
  int maxCoins = 1;
  for (const LevelAttempt& a : attempts)
    maxCoins = std::max({maxCoins, a.coinsAfter, a.coinsBefore});
  // Integer division rounds up to a full thousand: 2300 gives 3299 / 1000 = 3, so 3000, while 3000
  // stays 3000.
  maxCoins = (maxCoins + 999) / 1000 * 1000;
  // The floor of 300 keeps the 240-second edge of the band inside the chart when all attempts are
  // short; a longer attempt stretches the scale.
  double maxSeconds = 300.0;
  for (const LevelAttempt& a : attempts)
    maxSeconds = std::max(maxSeconds, a.seconds);
  // The middle of an attempt's slot. With 10 attempts a slot is 87 wide, so the first centre is
  // 113.5.
  const auto x = [&](int i) { return kLeft + step * (i + 0.5); };
  // Draws the title, frame and five scale labels, and returns the frame's top edge. SVG y grows
  // downward, so callers subtract from y0 + kChart to plot a value.
  const auto chart = [&](int index, const std::string& title, double top, const std::string& unit) {
    const int y0 = kTop + index * (kChart + kGap);
    s << "<text x=\"" << kLeft << "\" y=\"" << y0 - 8 << "\" fill=\"#3b2a1a\">" << title << "</text>\n";
    s << "<rect x=\"" << kLeft << "\" y=\"" << y0 << "\" width=\"" << kWidth - kLeft - kRight
      << "\" height=\"" << kChart << "\" fill=\"none\" stroke=\"#3b2a1a\" stroke-width=\"2\"/>\n";
    for (int t = 0; t <= 4; ++t) {
      const double y = y0 + kChart - kChart * t / 4.0;
      s << "<text x=\"" << kLeft - 6 << "\" y=\"" << Fixed(y + 4, 1)
        << "\" text-anchor=\"end\" fill=\"#3b2a1a\">" << Fixed(top * t / 4.0, top < 10 ? 2 : 0) << unit
        << "</text>\n";
    }
    return y0;
  };
  const auto levelLabels = [&](int y0) {
    for (int i = 0; i < static_cast<int>(attempts.size()); ++i) {
      // Past 40 attempts only every second label is drawn, to keep them from crowding.
      if (attempts.size() > 40 && i % 2) continue;
      s << "<text x=\"" << Fixed(x(i), 1) << "\" y=\"" << y0 + kChart + 16
        << "\" text-anchor=\"middle\" fill=\"#3b2a1a\">" << attempts[i].level << "</text>\n";
    }
  };
  // House left.
  int y0 = chart(0, "House left at the end of each level (red: lost)", 1.0, "");
  for (int i = 0; i < static_cast<int>(attempts.size()); ++i) {
    const LevelAttempt& a = attempts[i];
    // Clamped so that a bar cannot leave the frame.
    const double h = kChart * std::clamp<double>(a.house, 0.0, 1.0);
    s << "<rect x=\"" << Fixed(x(i) - step * 0.35, 1) << "\" y=\"" << Fixed(y0 + kChart - h, 1)
      << "\" width=\"" << Fixed(step * 0.7, 1) << "\" height=\"" << Fixed(h, 1) << "\" fill=\""
      << (a.won ? "#e8a33d" : "#c0392b") << "\" stroke=\"#3b2a1a\" stroke-width=\"1.5\"/>\n";
  }
  levelLabels(y0);
  // Duration, with the 1-4 minute band.
  y0 = chart(1, "Game seconds of each level (band: 1 to 4 minutes)", maxSeconds, "s");
  // Captures y0 by reference, so everything drawn through it must come before y0 moves on to the
  // coin chart.
  const auto ys = [&](double seconds) { return y0 + kChart - kChart * seconds / maxSeconds; };
  // The later time has the smaller y, so 240 gives the top edge. On a 300-second scale the band
  // runs from 388 to 520.
  s << "<rect x=\"" << kLeft << "\" y=\"" << Fixed(ys(240), 1) << "\" width=\"" << kWidth - kLeft - kRight
    << "\" height=\"" << Fixed(ys(60) - ys(240), 1) << "\" fill=\"#a8d5a2\" opacity=\"0.5\"/>\n";
  std::string line;
  for (int i = 0; i < static_cast<int>(attempts.size()); ++i)
    line += (line.empty() ? "" : " ") + Fixed(x(i), 1) + "," + Fixed(ys(attempts[i].seconds), 1);
  s << "<polyline points=\"" << line << "\" fill=\"none\" stroke=\"#2c6e91\" stroke-width=\"3\"/>\n";
  for (int i = 0; i < static_cast<int>(attempts.size()); ++i)
    s << "<circle cx=\"" << Fixed(x(i), 1) << "\" cy=\"" << Fixed(ys(attempts[i].seconds), 1)
      << "\" r=\"4\" fill=\"#2c6e91\" stroke=\"#3b2a1a\"/>\n";
  levelLabels(y0);
  // Coins.
  y0 = chart(2, "Coins: at the start of each level, after its payout (the drops between are the shop)",
             maxCoins, "");
  // The string is reused; without clearing it the duration points would join the coin line.
  line.clear();
  for (int i = 0; i < static_cast<int>(attempts.size()); ++i) {
    const auto yc = [&](int coins) {
      return Fixed(y0 + kChart - kChart * static_cast<double>(coins) / maxCoins, 1);
    };
    // Two points per attempt, 30% of a slot either side of its centre: the segment inside a slot
    // is the level's change, the one between slots the shopping.
    line += (line.empty() ? "" : " ") + Fixed(x(i) - step * 0.3, 1) + "," + yc(attempts[i].coinsBefore) +
            " " + Fixed(x(i) + step * 0.3, 1) + "," + yc(attempts[i].coinsAfter);
  }
  s << "<polyline points=\"" << line << "\" fill=\"none\" stroke=\"#d4a017\" stroke-width=\"3\"/>\n";
  levelLabels(y0);
  s << "</svg>\n";
  return s.str();
}

}  // namespace lanekeep
