#include "game/GameTypes.h"
#include "platform/FieldRanges.h"

namespace lanekeep {

// What the game's own scripts can take from a scene file. The coins of a kill are added up over a level
// and doubled for the reward, so they stay far below what a 32-bit sum holds.
void RegisterGameFieldRanges() {
  lk::SetFieldRange("GoblinControler", "CoinIndex", {0.0, 10000.0});
  lk::SetFieldRange("GoblinControler", "speed", {-1000.0, 1000.0});
  lk::SetFieldRange("GoblinControler", "speedSave", {-1000.0, 1000.0});
  lk::SetFieldRange("Bullet", "speed", {-10000.0, 10000.0});
  lk::SetFieldRange("Coin", "speed", {-1000.0, 1000.0});
}

}  // namespace lanekeep
