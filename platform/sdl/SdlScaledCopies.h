// Copies of art drawn at another size than their texture's, kept stretched to the size they are drawn at.
// SDL's software renderer draws such a copy by stretching its source into a temporary surface of the drawn
// size (linearly) and blending that temporary onto the screen, in every frame, for every such copy: about
// 27 ns a pixel against 1-2 ns for a copy at its size. The art made at twice the reference size (effects,
// enemies, buttons) is drawn so at half size on a 1280x720 window. For a copy drawn at the same size frame
// after frame, this cache holds the stretched picture, made by SDL's own stretch between frames, so that
// drawing it is a copy at its size: the very pixels of SDL's scaled copy, byte for byte, for less work.
// The renderer asks only for its art's textures (which never change) and only where SDL's scaled copy
// would draw the whole stretched picture uncut (see SdlRenderer::StretchedFor).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace lk {

class ScaledCopies {
 public:
  // The pixels held at most, 4 bytes a pixel: a little more than a 1280x720 screen, several times what a
  // busy frame of level 4 draws scaled.
  static constexpr std::size_t kBudgetBytes = 4u << 20;
  // A stretched copy not drawn for this many frames that draw the level (a second at 60 frames a second) is
  // let go. Frames under a panel that keeps the screen, or under a loader, do not count: the level's art
  // comes back with the level (a level replayed from its lost panel finds its copies).
  static constexpr std::uint64_t kKeptFrames = 60;
  // The pixels of copies made at the end of one frame: making one costs about 5 ns a pixel (its texture, the
  // stretch), so about 0.08 ms: a level's first frames and a panel's art spread over a few frames.
  static constexpr std::size_t kPixelsPerFrame = 16384;

  explicit ScaledCopies(SDL_Renderer* renderer, std::size_t budgetBytes = kBudgetBytes);
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // The stretched copy of `source`'s part `part` at `w` x `h` pixels, or null when none is held. A copy
  // missed in two frames running is made at the end of the second (EndFrame): a size that changes every
  // frame (art scaling in or out) never gets one.
  SDL_Texture* Find(SDL_Texture* source, const SDL_Rect& part, int w, int h);
  // At the end of a frame, with no render target set: lets go of the copies not drawn in the last
  // kKeptFrames frames that `ages` (a frame that drew the level), and makes the ones wanted, up to
  // kPixelsPerFrame pixels and while they fit the budget.
  void EndFrame(bool ages);
  // Lets go of every copy (the art they were made of was let go: its textures' addresses may be reused).
  void Clear();
  std::size_t Bytes() const { return bytes_; }
  std::size_t Count() const { return copies_.size(); }
  // Copies made since the cache was made.
  std::size_t Made() const { return made_; }

 private:
  struct Key {
    SDL_Texture* source = nullptr;
    SDL_Rect part{};
    int w = 0;
    int h = 0;
    bool operator==(const Key& other) const {
      return source == other.source && SDL_RectEquals(&part, &other.part) && w == other.w && h == other.h;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Miss {
    // The last frame it was missed in, and in how many frames running up to it.
    std::uint64_t last = 0;
    int run = 0;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t used = 0;
  };

  // Makes the copy; null when SDL cannot.
  SDL_Texture* Make(const Key& key);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::uint64_t frame_ = 0;
  // Frames that aged the copies; a copy's `used` counts in them.
  std::uint64_t aged_ = 0;
  std::unordered_map<Key, Copy, KeyHash> copies_;
  // The copies asked for and not held, in the frame drawn and the one before it.
  std::unordered_map<Key, Miss, KeyHash> missed_;
  std::size_t bytes_ = 0;
  std::size_t made_ = 0;
};

}  // namespace lk
