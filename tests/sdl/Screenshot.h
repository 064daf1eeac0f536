// Whole runs of the game binary that end in `--screenshot FILE`, and the picture they write read back as
// pixels: what the tests of the drawn window look at.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lanekeep::test {

// A PNG read back, its pixels as 0xRRGGBB.
class Picture {
 public:
  // The picture in `png`; an empty one, with SDL's reason in `error`, when it cannot be read.
  static Picture Read(const std::filesystem::path& png, std::string* error = nullptr);

  bool Empty() const { return !surface_; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  // The colour at (x, y), pixels from the top left.
  Uint32 At(int x, int y) const;

 private:
  std::shared_ptr<SDL_Surface> surface_;
};

struct Screenshot {
  int exitCode = -1;  // -1 when the run did not end by itself
  std::string err;    // what the run wrote on standard error
  Picture picture;    // empty when the run wrote none that can be read
  std::string readError;
};

// Runs LANEKEEP_BINARY with `args` and `--screenshot png`, with no display to open (DISPLAY,
// WAYLAND_DISPLAY and SDL_VIDEODRIVER unset), as on a build machine: the game then draws offscreen by
// itself. Standard error is kept in `png` with ".err" added.
Screenshot TakeScreenshot(const std::vector<std::string>& args, const std::filesystem::path& png);

}  // namespace lanekeep::test
