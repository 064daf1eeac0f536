// Turns recipes into samples: an effect variant by mixing its layers, the music by playing every
// track's notes on a loop. Both come out normalised to the recipe's peak, as floats in -1..1 at
// kSampleRate. The same recipe always gives the same samples.
#pragma once

#include <vector>

#include "tools/synth/Recipe.h"

namespace lk::synth {

class Synth {
 public:
  // round(duration x kSampleRate) samples; starts and ends at silence.
  static std::vector<float> RenderEffect(const EffectRecipe& effect, const Variant& variant);

  // Exactly the loop's length. A note still ringing at the end of the loop goes on at its start, so
  // the loop played over and over has no seam.
  static std::vector<float> RenderMusic(const MusicRecipe& music);

  static int64_t SampleCount(double seconds);
};

}  // namespace lk::synth
