// A strip ad at the top or bottom of the screen, shown and hidden by the game.
#pragma once

#include <string>

namespace lk {

class BannerAd {
 public:
  virtual ~BannerAd() = default;

  virtual const std::string& UnitId() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
  // Hides and frees the banner: it never shows again.
  virtual void Destroy() = 0;
};

}  // namespace lk
