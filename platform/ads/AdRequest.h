// The small values of the ads SDK: the request an ad is loaded with, the reward a rewarded video pays,
// and where a banner sits.
#pragma once

#include <string>
#include <vector>

namespace lk {

// What the game tells the network about a request; the game sends empty ones.
struct AdRequest {
  std::vector<std::string> keywords;
};

// What a completed rewarded video pays, as the network describes it.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

enum class AdPosition { Top, Bottom };

}  // namespace lk
