// The computer player of the whole game, for `--autoplay` on the menu scene and the end-to-end tests: in the
// menu it opens the level map, scrolls it until the next level to play is in view and taps it; in a level it
// hands over to AutoPlayer, a fresh one for every level; when the level has paid out it taps the end panel's
// way back to the level map and goes on. It can also buy named items in the shop, by tapping the shop's
// buttons. Like AutoPlayer it only looks at the game (read-only) and pushes pointer events into lk::Input; it
// never writes a field, a stored key or calls a game method.
//
// Controls are found by the methods their click bindings call (MenuGame, ShopGame, UpMenu, OpenLevel,
// UziUnlock, BackMenuGame ...), not by their paths.
//
// The career player (CareerPlayer) builds on it: it decides its purchases between levels, takes the end
// panel's reward and chooses Next, Replay or Home, through the hooks below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/misc/PointerSteps.h"
#include "platform/PhaseHook.h"

namespace lk {
class Engine;
class Input;
class Object;
class Scene;
class UiSystem;
}  // namespace lk

namespace lanekeep {

class AutoPlayer;

class MenuAutoPlayer {
 public:
  // Frames the player waits for a tapped level to load before it gives that level up (a level whose scene
  // does not exist yet stays on the map).
  static constexpr std::uint64_t kLoadPatienceFrames = 300;

  // Joins the end-of-frame phase of `engine`. `purchases` are shop items bought, in order, before the first
  // level is opened: the names of the shop's purchase methods ("UziUnlock", "BuyAmmoBoom", "UpgradeDame"
  // ...).
  MenuAutoPlayer(lk::Engine& engine, lk::Input& input, const lk::UiSystem& ui,
                 std::vector<std::string> purchases = {});
  virtual ~MenuAutoPlayer();
  MenuAutoPlayer(const MenuAutoPlayer&) = delete;
  MenuAutoPlayer& operator=(const MenuAutoPlayer&) = delete;

  // Levels tapped on the map so far, and purchases tapped in the shop.
  int LevelsOpened() const { return levelsOpened_; }
  int Purchases() const { return purchasesMade_; }
  // Nothing is left to do: the next level cannot be opened (not built yet, or the campaign is won).
  bool Stopped() const { return stopped_; }

 protected:
  // In the menu, before the next level is opened: true while it is still acting (a tap is on its way).
  virtual bool BeforeLevel() { return Buy(); }
  // True when the player should stop in the menu instead of opening the next level.
  virtual bool Finished() { return false; }
  // A level scene has loaded and a fresh AutoPlayer plays it.
  virtual void LevelLoaded(const lk::Scene& /*scene*/) {}
  // The level has paid out (won or lost); called every frame the player is free to act until the scene
  // goes. The default taps the end panel's way back to the level map.
  virtual void LevelOver();

  // Taps `method`'s button in the shop, opening the shop and changing tabs as needed. Tapped: the tap is
  // on its way; Moving: a panel or a tab is being opened towards it; Unreachable: it cannot be pressed.
  enum class ShopTap { Tapped, Moving, Unreachable };
  ShopTap TapInShop(const std::string& method);

  std::uint64_t Frame() const { return frame_; }
  lk::Engine& GetEngine() const { return engine_; }
  const AutoPlayer* Level() const { return level_.get(); }
  void Stop() { stopped_ = true; }
  // The first live, uncovered control whose click bindings call `method`; false when none can be pressed
  // now.
  bool Find(const std::string& method, glm::vec2& screen, const lk::Object** found = nullptr) const;
  bool TapControl(const std::string& method);
  // Any object, shown or not, whose button's click bindings call `method`.
  const lk::Object* AnyControl(const std::string& method) const;
  // The end panel's Next or Replay has been tapped: the next level scene to come is a new attempt.
  void LeavingLevel() { leaving_ = true; }
  // Waits `frames` frames before the next look.
  void WaitFrames(std::uint64_t frames) { waitUntil_ = frame_ + frames; }

 private:
  void EndOfFrame();
  void InMenu();
  void InLevel(const lk::Scene& scene);
  bool Buy();
  // The level button for `level`, pressable or not, and where it is on screen.
  const lk::Object* LevelButton(int level) const;
  void Tap(glm::vec2 screen);

  lk::Engine& engine_;
  lk::Input& input_;
  const lk::UiSystem& ui_;
  std::vector<std::string> purchases_;
  std::unique_ptr<AutoPlayer> level_;
  const lk::Scene* levelScene_ = nullptr;
  PointerSteps steps_;
  std::uint64_t frame_ = 0;
  std::uint64_t waitUntil_ = 0;
  int tappedLevel_ = 0;
  std::uint64_t tappedAt_ = 0;
  int levelsOpened_ = 0;
  int purchasesMade_ = 0;
  bool stopped_ = false;
  bool leaving_ = false;
  // The purchase's button was not on the page shown: the other tab has been tried once.
  bool triedOtherTab_ = false;
  // Declared last, so that the hook ends before anything it uses goes.
  lk::PhaseHook endOfFrameHook_;
};

}  // namespace lanekeep
