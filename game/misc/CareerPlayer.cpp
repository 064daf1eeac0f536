/*
 * Runs a campaign through the callbacks of the menu player and keeps a report of it. In the menu
 * it shops one tap at a time; each loaded level opens an attempt, whose result is recorded when
 * the level is over and whose coins and stock are read when the attempt is closed. A hook at the
 * end of each frame catches the payout in between, so it must have run before the attempt is
 * closed. Losses per level decide when to give up, and the prices last seen in the shop decide the
 * way out of the end panel.
 */
#include "game/misc/CareerPlayer.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIStartGame.h"
#include "game/misc/AutoPlayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

// Nine digits at most keep the value at 999999999 or less, so std::stoi on an accepted text cannot
// overflow a 32-bit int. Empty text, signs and separators are refused: "1200" passes, "1,200" and
// "MAX" do not.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The first label under `object` (itself included) that shows a whole number.
const lk::UiText* NumberLabel(const lk::Object& object) {
  if (const auto* text = object.GetComponent<lk::UiText>(); text && AllDigits(text->Text())) return text;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (const lk::UiText* found = NumberLabel(*object.Child(i))) return found;
  }
  return nullptr;
}

}  // namespace

CareerPlayer::CareerPlayer(lk::Engine& engine, lk::Input& input, const lk::UiSystem& ui, CareerSetup setup)
    : MenuAutoPlayer(engine, input, ui), setup_(std::move(setup)) {
  // The setup has been moved into setup_ by now, so the report is filled from the member, not from
  // the parameter.
  payoutHook_ = engine.AddPhaseHook(lk::Phase::EndOfFrame, [this] { WatchPayout(); });
  report_.policy = setup_.policy.Name();
  report_.seed = setup_.seed;
  report_.levels = static_cast<int>(setup_.facts.size());
}

CareerPlayer::~CareerPlayer() = default;

// Coins a level raises after its payout (an enemy that dies afterwards) are never paid, so the payout is
// read where the level shows it, the end panel's "Earned", in the frame it is paid; the reward pays twice
// the level's coins as they stand when it is taken.
void CareerPlayer::WatchPayout() {
  const ManagerScore* score = ManagerScore::Instance;
  if (!current_ || !score || !score->isload) return;
  // Taken once per attempt: after the first reading payout_ is no longer negative, and later
  // changes of the label or the score are ignored.
  if (payout_ < 0) {
    const lk::UiText* earned = score->Earned.Get();
    const bool shown = earned && AllDigits(earned->Text());
    payout_ = (shown ? std::stoi(earned->Text()) : 2 * score->scoreTarget) +
              (score->isNewCompleteLevel ? ManagerScore::kFirstCompletionBonus : 0);
  }
  if (reward_ < 0 && score->isReward) reward_ = 2 * score->scoreTarget;
}

int CareerPlayer::Read(const char* key) const {
  const lk::Settings* settings = GetEngine().GetSettings();
  return settings ? settings->Read(key) : 0;
}

std::map<std::string, int> CareerPlayer::StockNow() const {
  std::map<std::string, int> stock;
  for (const char* key : kCareerStockKeys)
    stock[key] = Read(key);
  return stock;
}

// Called from the first BeforeLevel, so the starting values are those stored before the first
// purchase.
void CareerPlayer::Start() {
  started_ = true;
  report_.startCoins = Read(keys::kCoinSum);
  report_.startOpenLevel = Read(keys::kOpenLevel);
  report_.startStock = StockNow();
}

const CareerReport& CareerPlayer::Finish() {
  // An attempt cut off by the frame limit is written as it stands, so that every coin it took is counted.
  if (current_) {
    // A result that is already recorded is kept, since recording it again would count a second
    // loss.
    if (!resultRecorded_) {
      RecordResult();
      current_->finished = ManagerScore::Instance && ManagerScore::Instance->isload;
      if (!current_->finished) current_->won = false;
    }
    CloseAttempt();
  }
  // The menu player gave up on its own: the next level did not open.
  if (Stopped() && report_.outcome == "frame limit") report_.outcome = "stuck";
  report_.finalCoins = Read(keys::kCoinSum);
  report_.finalOpenLevel = Read(keys::kOpenLevel);
  report_.finalStock = StockNow();
  return report_;
}

std::optional<int> CareerPlayer::PriceOf(const std::string& method) const {
  const lk::Object* button = AnyControl(method);
  const lk::UiText* label = button ? NumberLabel(*button) : nullptr;
  if (!label) return std::nullopt;
  return std::stoi(label->Text());
}

ShopView CareerPlayer::View(int nextLevel) const {
  ShopView view;
  view.coins = Read(keys::kCoinSum);
  view.nextLevel = nextLevel;
  if (nextLevel >= 1 && nextLevel <= static_cast<int>(setup_.facts.size()))
    view.next = setup_.facts[nextLevel - 1];
  for (const char* key : keys::kAll)
    view.keys[key] = Read(key);
  // Only a live menu has buttons to read prices from; elsewhere the prices of the last shop visit
  // stand in. A button without a whole number gets no entry, which the policy takes as not for
  // sale.
  if (UIStartGame* menu = UIStartGame::Current(); menu && menu->IsLive()) {
    for (const ShopLine& line : ShopLines()) {
      if (auto price = PriceOf(line.method)) view.prices[line.method] = *price;
    }
  } else {
    view.prices = knownPrices_;
  }
  view.refused = refused_;
  return view;
}

// The stored open level is the last one completed. With 10 levels, 10 means won; with 4 stored and
// maxLosses 3, the third loss of level 5 ends the career.
bool CareerPlayer::Finished() {
  const int open = Read(keys::kOpenLevel);
  if (open >= static_cast<int>(setup_.facts.size())) {
    report_.outcome = "won";
    return true;
  }
  if (losses_[open + 1] >= setup_.maxLosses) {
    report_.outcome = "lost";
    return true;
  }
  return false;
}

// Returns true while shopping still needs calls and false once it is done. A tap is settled by
// Bought on the next call, before another purchase is chosen, so each choice sees the coins really
// left.
bool CareerPlayer::BeforeLevel() {
  if (!started_) Start();
  if (tapped_) {
    Bought();
    return true;
  }
  if (shopDone_) return false;
  const int open = Read(keys::kOpenLevel);
  if (open >= static_cast<int>(setup_.facts.size())) return false;
  const ShopView view = View(open + 1);
  knownPrices_ = view.prices;
  const std::optional<Purchase> purchase = setup_.policy.Next(view);
  if (!purchase) {
    shopDone_ = true;
    return false;
  }
  switch (TapInShop(purchase->method)) {
    case ShopTap::Tapped:
      tapped_ = purchase;
      coinsAtTap_ = view.coins;
      keysAtTap_ = view.keys;
      break;
    // Nothing is remembered here: the next call works out the purchase again and retries the tap.
    case ShopTap::Moving:
      break;
    case ShopTap::Unreachable:
      refused_.insert(purchase->method);
      break;
  }
  return true;
}

// The tapped purchase has been taken, or not: what it cost and what it gave is read from the stored keys.
void CareerPlayer::Bought() {
  const Purchase purchase = *tapped_;
  tapped_.reset();
  const int price = coinsAtTap_ - Read(keys::kCoinSum);
  // Coins that did not drop mean that the tap bought nothing. Refusing the method keeps the policy
  // from choosing it again until a level is loaded.
  if (price <= 0) {
    refused_.insert(purchase.method);
    return;
  }
  // Purchases made before any attempt go to the opening list, later ones to the attempt they
  // followed. With 500 coins at the tap and 380 now, the price is 120.
  BoughtItem item{purchase.item, purchase.method, purchase.rule, price, "", 0};
  for (const ShopLine& line : ShopLines()) {
    if (purchase.method != line.method) continue;
    item.key = line.key;
    item.added = Read(line.key) - keysAtTap_[line.key];
  }
  (report_.attempts.empty() ? report_.openingPurchases : report_.attempts.back().purchases).push_back(item);
}

void CareerPlayer::LevelLoaded(const lk::Scene& scene) {
  left_ = false;
  shopDone_ = false;
  refused_.clear();
  const int level = UIStartGame::LevelNumberOfLevel(scene.Name());
  if (level <= 0) return;
  LevelAttempt attempt;
  attempt.level = level;
  attempt.attempt = ++attempts_[level];
  attempt.coinsBefore = Read(keys::kCoinSum);
  attempt.stockBefore = StockNow();
  // From here on WatchPayout is active; the -1 values below let it read this attempt afresh.
  current_ = attempt;
  payout_ = -1;
  reward_ = -1;
  levelStart_ = GetEngine().GetTime().time;
  resultRecorded_ = false;
  rewardTapped_ = false;
}

void CareerPlayer::RecordResult() {
  resultRecorded_ = true;
  // Set even without an attempt, because LevelOver measures its wait for the reward from this
  // frame.
  overSince_ = Frame();
  if (!current_) return;
  const ManagerScore* score = ManagerScore::Instance;
  current_->won = score && score->iswin;
  current_->seconds = GetEngine().GetTime().time - levelStart_;
  if (ManagerHeath::instance && ManagerHeath::instance->HouseHeath)
    current_->house = ManagerHeath::instance->HouseHeath->FillAmount();
  current_->revives = Level() ? Level()->GetCounts().revives : 0;
  if (!current_->won) ++losses_[current_->level];
}

void CareerPlayer::LevelOver() {
  if (!resultRecorded_) {
    RecordResult();
    return;
  }
  const ManagerScore* score = ManagerScore::Instance;
  const bool offerOpen = Frame() < overSince_ + kRewardPatienceFrames;
  if (current_ && setup_.policy.DoubleReward() && score && !score->isReward && offerOpen) {
    // The end panel's x2 opens the reward card; its Collect pays the level's coins once more.
    if (TapControl("DoubleCoin")) return;
    // The reward is tapped once, then the player waits until isReward is set or the patience runs
    // out.
    if (!rewardTapped_ && TapControl("RewardedCoinVideo")) rewardTapped_ = true;
    return;
  }
  Leave();
}

bool CareerPlayer::WantsToShop(int nextLevel) const {
  return setup_.policy.Next(View(nextLevel)).has_value();
}

void CareerPlayer::Leave() {
  if (left_) return;  // the way out has been tapped: the next scene is loading
  // Closing comes first because ChooseWayOut judges the last row of the report. If no tap lands,
  // later calls find no open attempt and only retry the way out.
  CloseAttempt();
  if (!Stopped()) ChooseWayOut();
}

void CareerPlayer::CloseAttempt() {
  if (current_) {
    const ManagerScore* score = ManagerScore::Instance;
    LevelAttempt& a = *current_;
    a.coinsAfter = Read(keys::kCoinSum);
    a.stockAfter = StockNow();
    if (score && a.finished) {
      a.doubled = score->isReward;
      // The -1 of an amount never seen counts as 0. A payout of 300 with a reward of 300 gives
      // 600.
      a.earned = std::max(payout_, 0) + (a.doubled ? std::max(reward_, 0) : 0);
    }
    report_.attempts.push_back(a);
    current_.reset();
  }
}

void CareerPlayer::ChooseWayOut() {
  if (report_.attempts.empty()) {
    left_ = TapControl("BackMenuGame");
    return;
  }
  const LevelAttempt& last = report_.attempts.back();
  const bool lastLevel = last.level >= static_cast<int>(setup_.facts.size());
  const bool givingUp = !last.won && losses_[last.level] >= setup_.maxLosses;
  const int next = last.won ? last.level + 1 : last.level;
  // Next or Replay is tried only when the campaign goes on and nothing is worth buying; if that
  // tap fails, the menu button is tried instead.
  if (!lastLevel && !givingUp && !WantsToShop(next)) {
    if (TapControl(last.won ? "NextSence" : "ReloadSence")) {
      LeavingLevel();
      left_ = true;
      return;
    }
  }
  left_ = TapControl("BackMenuGame");
}

}  // namespace lanekeep
