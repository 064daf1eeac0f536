// The career player of `lanekeep --career`: from the menu it plays the whole campaign as a person would,
// through pointer events only. Between levels it shops by its policy (CareerPolicy), tapping the shop's
// buttons; in a level a fresh AutoPlayer plays; on the end panel it takes the reward offer when the policy
// says so, then taps Next (a won level, nothing to buy), Replay (a lost level, nothing to buy) or Home (to
// shop first). It only reads the game — the stored keys, the level's score and house bar, the labels of
// the shop — and writes one report row per level attempt (CareerReport).
//
// It stops in the menu once the last level of the campaign is won, or once one level has been lost
// `maxLosses` times.
#pragma once

#include <optional>
#include <vector>

#include "game/misc/CareerPolicy.h"
#include "game/misc/CareerReport.h"
#include "game/misc/MenuAutoPlayer.h"
#include "platform/PhaseHook.h"

namespace lanekeep {

struct CareerSetup {
  CareerPolicy policy;
  // The campaign: levels 1 .. facts.size(), what each holds.
  std::vector<LevelFacts> facts;
  // Losses of one level after which the career gives up.
  int maxLosses = 3;
  unsigned seed = 0;
};

class CareerPlayer : public MenuAutoPlayer {
 public:
  // Frames the end panel is given to offer its reward before the player leaves without it.
  static constexpr std::uint64_t kRewardPatienceFrames = 240;

  CareerPlayer(lk::Engine& engine, lk::Input& input, const lk::UiSystem& ui, CareerSetup setup);
  ~CareerPlayer() override;

  // The report so far; Finish() fills in its end.
  const CareerReport& Report() const { return report_; }
  // Writes the run's end into the report (the stored values now, and the outcome when it had none).
  const CareerReport& Finish();
  bool Done() const { return Stopped(); }

 protected:
  bool BeforeLevel() override;
  bool Finished() override;
  void LevelLoaded(const lk::Scene& scene) override;
  void LevelOver() override;

 private:
  void Start();
  // Every frame: what the level pays, read in the frame it pays it.
  void WatchPayout();
  ShopView View(int nextLevel) const;
  int Read(const char* key) const;
  std::map<std::string, int> StockNow() const;
  // The price on the button of `method`: the whole number among its labels; nothing for "MAX".
  std::optional<int> PriceOf(const std::string& method) const;
  void RecordResult();
  // Leaves the end panel: Next, Replay or Home.
  void Leave();
  // Writes the attempt's row.
  void CloseAttempt();
  void ChooseWayOut();
  bool WantsToShop(int nextLevel) const;
  void Bought();

  CareerSetup setup_;
  // The attempt's payout as the level showed it ("Earned", and the first-win bonus), and the reward's
  // payment (twice the level's coins when the reward was taken); -1 until seen.
  int payout_ = -1;
  int reward_ = -1;
  CareerReport report_;
  bool started_ = false;
  // Shopping in the menu: a purchase tapped and waiting to show in the stored keys.
  std::optional<Purchase> tapped_;
  int coinsAtTap_ = 0;
  std::map<std::string, int> keysAtTap_;
  std::set<std::string> refused_;
  bool shopDone_ = false;
  // The attempt being played.
  std::optional<LevelAttempt> current_;
  double levelStart_ = 0.0;
  bool resultRecorded_ = false;
  bool rewardTapped_ = false;
  bool left_ = false;
  std::uint64_t overSince_ = 0;
  std::map<int, int> attempts_, losses_;
  // The prices last seen in the shop, for deciding at the end panel whether to go shopping.
  std::map<std::string, int> knownPrices_;
  // Declared last, so that the hook ends before anything it uses goes.
  lk::PhaseHook payoutHook_;
};

}  // namespace lanekeep
