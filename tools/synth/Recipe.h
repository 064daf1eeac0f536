// The recipes of the synthesiser as plain data: what each sound is made of, read from sounds.json by
// RecipeReader and turned into samples by Synth. Times are in seconds, frequencies in hertz, levels
// are linear fractions of full scale.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lk::synth {

inline constexpr int kSampleRate = 44100;  // samples per second of every file we write

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };
enum class FilterType { kLowpass, kHighpass, kBandpass };

// Loudness over time of one layer or note: a linear rise, a plateau, an exponential fall towards the
// sustain level, and after the note lets go a fall to silence.
struct Envelope {
  double attack = 0.001;  // s from silence to full level
  double hold = 0.0;      // s at full level
  double decay = 0.1;     // s, time constant of the fall from full level to sustain; 0 = at once
  double sustain = 0.0;   // 0..1 of full level kept while the note is held
  double release = 0.01;  // s from the level at let-go down to silence
};

// A value that may glide exponentially from `start` towards `end` with time constant `glide`
// (frequencies of oscillators and filters: the "pew" of a laser, the thump of a kick).
struct Glide {
  double start = 0.0;
  double end = 0.0;
  double glide = 0.0;  // s; 0 keeps `start` for the whole layer
};

struct Filter {
  FilterType type = FilterType::kLowpass;
  Glide cutoff;      // Hz
  double q = 0.707;  // resonance; 0.707 is the flat response
};

// One oscillator or noise source with its envelope and optional filter.
struct Layer {
  Wave wave = Wave::kSine;
  // Effects give the pitch in Hz; in the music a layer either plays at `ratio` times the note's
  // frequency or, for drums, at its own fixed `freq`.
  std::optional<Glide> freq;  // Hz; for noise, the rate of a sample-and-hold (coarse, crunchy noise)
  double ratio = 1.0;
  double duty = 0.5;             // share of the cycle a square wave spends high, 0.05..0.95
  double vibratoRate = 0.0;      // Hz
  double vibratoDepth = 0.0;     // semitones either way
  double start = 0.0;            // s after the sound (or note) begins
  std::optional<double> length;  // s the layer is held before its release; effects only
  double gain = 1.0;
  Envelope envelope;
  std::optional<Filter> filter;
};

// One file made from a recipe with a pitch shift and its own noise.
struct Variant {
  std::string name;        // file name without ".wav"
  double semitones = 0.0;  // shifts every frequency of the recipe, filters included
  uint32_t seed = 1;       // noise sequence
};

struct EffectRecipe {
  std::string name;
  std::string purpose;  // what the game plays it for, for people reading the data
  double duration = 0.0;
  double peak = 0.0;   // the loudest sample after normalising, 0..1
  double drive = 0.0;  // soft saturation before normalising: 0 = none, higher = denser and punchier
  std::vector<Layer> layers;
  std::vector<Variant> variants;  // at least one; a recipe without variants makes one file named after it
};

// One note (or chord) of a track, placed on the track's step grid.
struct Note {
  int step = 0;                     // first step, counted from the start of the loop
  int steps = 1;                    // how many steps it lasts
  std::vector<double> frequencies;  // Hz; one per chord tone; empty for a drum hit
  double velocity = 1.0;            // 0..1
};

// A voice of the music: its layers sound together for every note the tracks give it.
struct Instrument {
  std::vector<Layer> layers;
};

struct Track {
  std::string instrument;
  double gain = 1.0;
  double step = 0.5;  // beats per step
  double gate = 0.8;  // share of a note's steps it is held before its release
  std::vector<Note> notes;
};

struct MusicRecipe {
  std::string name;
  std::string purpose;
  double peak = 0.0;
  double drive = 0.0;    // as for effects: evens out the loop so that it holds its level
  double tempo = 120.0;  // beats per minute
  int beatsPerBar = 4;
  int bars = 8;
  std::map<std::string, Instrument> instruments;
  std::vector<Track> tracks;

  double Duration() const { return bars * beatsPerBar * 60.0 / tempo; }
};

// Everything sounds.json describes: the music, whose peak bounds every effect, and the effects.
struct RecipeBook {
  MusicRecipe music;
  std::vector<EffectRecipe> effects;
};

}  // namespace lk::synth
