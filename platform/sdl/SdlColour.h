// The engine's colours (0..1 floats) as SDL's bytes, shared by the renderer's world and UI halves.
#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/Color.h"

namespace lk {

inline Uint8 ColourChannel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color ToSdl(const Color& c) {
  return {ColourChannel(c.r), ColourChannel(c.g), ColourChannel(c.b), ColourChannel(c.a)};
}

// The same red, green and blue, alpha aside (a dimmer's texture holds a colour at any alpha).
inline bool SameRgb(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool SameColour(SDL_Color a, SDL_Color b) {
  return SameRgb(a, b) && a.a == b.a;
}

}  // namespace lk
