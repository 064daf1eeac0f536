// Reads and checks the recipe data; see RecipeReader.h.
#include "tools/synth/RecipeReader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <regex>
#include <set>

namespace lk::synth {

using nlohmann::json;

namespace {

// Turns parsed JSON into a RecipeBook and stops with a RecipeError at the first value it refuses.
// Control runs from the file through the top level to the music and then each effect, and from
// there to readers for layers, envelopes, filters, variants and notes. Each reader takes the JSON
// object and a Where that has grown along the same path, so a message can point at the exact
// field. Field names are checked before values are read. Some steps depend on earlier ones: tracks
// look up instruments already read, and layers are fitted once the duration is known.
constexpr double kMinHz = 1.0;
constexpr double kMaxHz = 20000.0;
constexpr double kMaxEffectSeconds = 10.0;
// Also the upper limit for a layer's start, in effects as well as in music.
constexpr double kMaxMusicSeconds = 60.0;
constexpr double kTimeSlack = 1e-9;  // s; rounding allowance when layers end exactly at the sound's end

// Where in the data we are, for messages: the sound being read and the path of the current object.
struct Where {
  // A reference, so the string must outlive this Where and every Where made from it; the readers
  // pass the RecipeReader's own source_.
  const std::string& source;
  std::string sound;
  std::string path;

  // Steps add up: At("layers"), Item(2), At("envelope") gives "layers[2].envelope". Each returns a
  // new Where and leaves this one as it was.
  Where At(const std::string& key) const { return {source, sound, path.empty() ? key : path + "." + key}; }
  Where Item(size_t index) const { return {source, sound, path + "[" + std::to_string(index) + "]"}; }
  std::string Field(const std::string& key) const { return path.empty() ? key : path + "." + key; }

  // An empty key blames the object at `path` itself. Because this never returns, callers can end a
  // branch with it and need no return value afterwards.
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
    std::string field = key.empty() ? path : Field(key);
    throw RecipeError(source + ": sound \"" + sound + "\", field \"" + field + "\": " + problem);
  }
};

std::string Show(const json& value) {
  // Longer text is cut to 37 characters plus three dots, 40 in all, so a whole misplaced object
  // cannot flood the message.
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

void RequireObject(const json& value, const Where& where) {
  if (!value.is_object()) where.Fail("", "expected an object, got " + Show(value));
}

// A misspelt field would otherwise be silently ignored and its default used.
void CheckKeys(const json& object, std::initializer_list<const char*> allowed, const Where& where) {
  // Comes first because the loop below, and the lookups callers make afterwards, only make sense
  // on a JSON object.
  RequireObject(object, where);
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* name : allowed)
      known = known || key == name;
    if (!known) where.Fail(key, "unknown field");
  }
}

double Number(const json& object, const char* key, const Where& where, double low, double high,
              std::optional<double> fallback = std::nullopt) {
  auto it = object.find(key);
  if (it == object.end()) {
    // The fallback is returned as it is, without the range check. With no fallback the field is
    // required.
    if (fallback) return *fallback;
    where.Fail(key, "missing");
  }
  if (!it->is_number()) where.Fail(key, "expected a number, got " + Show(*it));
  double value = it->get<double>();
  // Both bounds are allowed values. NaN compares false with either bound, so it needs the isfinite
  // test to be refused.
  if (!std::isfinite(value) || value < low || value > high) {
    where.Fail(key, "must be between " + Show(low) + " and " + Show(high) + ", got " + Show(*it));
  }
  return value;
}

int Integer(const json& object, const char* key, const Where& where, int low, int high,
            std::optional<int> fallback = std::nullopt) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (fallback) return *fallback;
    where.Fail(key, "missing");
  }
  // A number written as 4.0 is stored as floating point and is refused here; it must be written 4.
  if (!it->is_number_integer()) where.Fail(key, "expected a whole number, got " + Show(*it));
  // Read as 64 bits so that a value such as 3000000000 reaches the range check intact; the cast to
  // int comes after it.
  auto value = it->get<int64_t>();
  if (value < low || value > high) {
    where.Fail(key, "must be between " + std::to_string(low) + " and " + std::to_string(high) + ", got " +
                        Show(*it));
  }
  return static_cast<int>(value);
}

std::string Text(const json& object, const char* key, const Where& where,
                 std::optional<std::string> fallback = std::nullopt) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (fallback) return *fallback;
    where.Fail(key, "missing");
  }
  if (!it->is_string()) where.Fail(key, "expected a string, got " + Show(*it));
  return it->get<std::string>();
}

// Returns a reference into `object`, not a copy, so the JSON must stay alive while the list is
// used.
const json& Array(const json& object, const char* key, const Where& where) {
  auto it = object.find(key);
  if (it == object.end()) where.Fail(key, "missing");
  if (!it->is_array() || it->empty()) where.Fail(key, "expected a non-empty list, got " + Show(*it));
  return *it;
}

template <typename Enum>
Enum Choice(const json& object, const char* key, const Where& where,
            std::initializer_list<std::pair<const char*, Enum>> choices, std::optional<Enum> fallback) {
  // Without a fallback, as for wave and filter type, an absent key goes on to Text, which reports
  // it as missing.
  if (!object.contains(key) && fallback) return *fallback;
  std::string text = Text(object, key, where);
  std::string names;
  for (const auto& [name, value] : choices) {
    if (text == name) return value;
    names += names.empty() ? name : std::string(", ") + name;
  }
  where.Fail(key, "\"" + text + "\" is not one of " + names);
}

// A frequency given as `key` with an optional `key_end` and `glide` towards it.
Glide ReadGlide(const json& object, const std::string& key, const Where& where, double low, double high) {
  // For "cutoff" the partner is "cutoff_end", but the time is plain "glide" for both, so one
  // object can hold only one glide.
  std::string endKey = key + "_end";
  Glide glide;
  glide.start = Number(object, key.c_str(), where, low, high);
  // Without an end the glide stays at its start value.
  glide.end = Number(object, endKey.c_str(), where, low, high, glide.start);
  glide.glide = Number(object, "glide", where, 0.0, 10.0, 0.0);
  // A zero glide time keeps the start for the whole layer, so an end value would have no effect.
  // Leaving the time out and writing 0 are refused alike.
  if (object.contains(endKey) && glide.glide == 0.0) where.Fail("glide", "needed with " + endKey);
  if (object.contains("glide") && !object.contains(endKey)) where.Fail("glide", "needs " + endKey);
  return glide;
}

Envelope ReadEnvelope(const json& object, const Where& where) {
  CheckKeys(object, {"attack", "hold", "decay", "sustain", "release"}, where);
  Envelope envelope;
  // The defaults come from the Envelope struct itself, so changing them there changes them here
  // too.
  envelope.attack = Number(object, "attack", where, 0.0, 10.0, envelope.attack);
  envelope.hold = Number(object, "hold", where, 0.0, 60.0, envelope.hold);
  envelope.decay = Number(object, "decay", where, 0.0, 60.0, envelope.decay);
  envelope.sustain = Number(object, "sustain", where, 0.0, 1.0, envelope.sustain);
  envelope.release = Number(object, "release", where, 0.0, 10.0, envelope.release);
  return envelope;
}

Filter ReadFilter(const json& object, const Where& where) {
  CheckKeys(object, {"type", "cutoff", "cutoff_end", "glide", "q"}, where);
  Filter filter;
  filter.type = Choice<FilterType>(object, "type", where,
                                   {{"lowpass", FilterType::kLowpass},
                                    {"highpass", FilterType::kHighpass},
                                    {"bandpass", FilterType::kBandpass}},
                                   std::nullopt);
  filter.cutoff = ReadGlide(object, "cutoff", where, 20.0, kMaxHz);
  filter.q = Number(object, "q", where, 0.1, 30.0, filter.q);
  return filter;
}

// `inMusic` switches between the two ways of giving a pitch (see Layer).
Layer ReadLayer(const json& object, const Where& where, bool inMusic) {
  // The lists differ in two fields: only music accepts "ratio", since only there does a note
  // supply a pitch, and only effects accept "length", since a note's steps decide how long a music
  // layer is held.
  if (inMusic) {
    CheckKeys(object,
              {"wave", "freq", "freq_end", "glide", "ratio", "duty", "vibrato", "start", "gain", "envelope",
               "filter"},
              where);
  } else {
    CheckKeys(object,
              {"wave", "freq", "freq_end", "glide", "duty", "vibrato", "start", "length", "gain", "envelope",
               "filter"},
              where);
  }
  Layer layer;
  layer.wave = Choice<Wave>(object, "wave", where,
                            {{"sine", Wave::kSine},
                             {"triangle", Wave::kTriangle},
                             {"square", Wave::kSquare},
                             {"saw", Wave::kSaw},
                             {"noise", Wave::kNoise}},
                            std::nullopt);
  // In music, leaving out freq means the layer follows the note at `ratio` times its frequency. In
  // an effect there is no note to follow, so every wave but noise must give a freq.
  bool pitchedByNote = inMusic && !object.contains("freq");
  if (object.contains("freq")) {
    if (object.contains("ratio")) where.Fail("ratio", "a layer has either freq or ratio, not both");
    layer.freq = ReadGlide(object, "freq", where, kMinHz, kMaxHz);
  } else if (object.contains("freq_end") || object.contains("glide")) {
    where.Fail(object.contains("glide") ? "glide" : "freq_end", "needs freq");
  } else if (!inMusic && layer.wave != Wave::kNoise) {
    where.Fail("freq", "missing");
  }
  if (pitchedByNote) layer.ratio = Number(object, "ratio", where, 0.01, 32.0, 1.0);
  layer.duty = Number(object, "duty", where, 0.05, 0.95, layer.duty);
  if (object.contains("vibrato")) {
    Where at = where.At("vibrato");
    // operator[] on const JSON must not be given an absent key, which is why the contains test
    // comes first. Once vibrato is present, both rate and depth are required.
    CheckKeys(object["vibrato"], {"rate", "depth"}, at);
    layer.vibratoRate = Number(object["vibrato"], "rate", at, 0.0, 50.0);
    layer.vibratoDepth = Number(object["vibrato"], "depth", at, 0.0, 12.0);
  }
  // A wide limit only; for effects FitLayers later holds the start to the sound's real duration.
  layer.start = Number(object, "start", where, 0.0, kMaxMusicSeconds, 0.0);
  // CheckKeys has already refused "length" in music, so there it stays unset.
  if (object.contains("length")) layer.length = Number(object, "length", where, 0.0, kMaxEffectSeconds);
  layer.gain = Number(object, "gain", where, 0.0, 4.0, 1.0);
  if (object.contains("envelope")) layer.envelope = ReadEnvelope(object["envelope"], where.At("envelope"));
  if (object.contains("filter")) layer.filter = ReadFilter(object["filter"], where.At("filter"));
  return layer;
}

std::vector<Layer> ReadLayers(const json& object, const Where& where, bool inMusic) {
  const json& list = Array(object, "layers", where);
  std::vector<Layer> layers;
  // The order of the list is kept and matters: Synth derives each layer's noise seed from its
  // index, so moving a layer can change how it sounds.
  for (size_t i = 0; i < list.size(); ++i)
    layers.push_back(ReadLayer(list[i], where.At("layers").Item(i), inMusic));
  return layers;
}

void CheckName(const std::string& name, const Where& where) {
  // The name becomes a file name, so the whole of it must match: "laser_2" passes, while "2laser",
  // "Laser" and "a/b" do not.
  static const std::regex kFileStem("[a-z][a-z0-9_]*");
  if (!std::regex_match(name, kFileStem)) {
    where.Fail("name", "\"" + name + "\" must be lower case letters, digits and underscores");
  }
}

// Every layer must have let go and faded out by the end of the sound; a layer whose length is not
// given is held for as long as that allows.
void FitLayers(EffectRecipe& effect, const Where& where) {
  for (size_t i = 0; i < effect.layers.size(); ++i) {
    Layer& layer = effect.layers[i];
    Where at = where.At("layers").Item(i);
    // The longest time the layer can be held. With a duration of 0.5, a start of 0.1 and a release
    // of 0.05, that is 0.35 s.
    double room = effect.duration - layer.start - layer.envelope.release;
    if (room < -kTimeSlack)
      at.Fail(layer.length ? "length" : "start", "the layer does not fit in the duration");
    // Room may be a hair below zero within the slack, and a length must not be negative. From here
    // on every layer of the effect has a length.
    if (!layer.length) layer.length = std::max(0.0, room);
    if (*layer.length > room + kTimeSlack) {
      at.Fail("length",
              "start + length + envelope.release runs past the duration of " + Show(effect.duration) + " s");
    }
  }
}

std::vector<Variant> ReadVariants(const json& object, const std::string& name, const Where& where) {
  // The single default variant keeps the plain name, with no shift and seed 1.
  if (!object.contains("variants")) return {Variant{name, 0.0, 1}};
  const json& list = Array(object, "variants", where);
  std::vector<Variant> variants;
  for (size_t i = 0; i < list.size(); ++i) {
    Where at = where.At("variants").Item(i);
    CheckKeys(list[i], {"semitones", "seed"}, at);
    Variant variant;
    // Counted from 1, so "laser" with two variants makes laser_1 and laser_2. A list with one
    // entry still gets the suffix _1.
    variant.name = name + "_" + std::to_string(i + 1);
    variant.semitones = Number(list[i], "semitones", at, -24.0, 24.0, 0.0);
    // The default seed is the variant's number, so variants differ in their noise even when none
    // gives a seed.
    variant.seed = static_cast<uint32_t>(Integer(list[i], "seed", at, 0, 1 << 30, static_cast<int>(i + 1)));
    variants.push_back(variant);
  }
  return variants;
}

// The pitch of a note name such as "C4", "F#3" or "Bb5" (A4 = 440 Hz), or nothing if it is not one.
std::optional<double> NoteFrequency(const std::string& text) {
  static const std::regex kNoteName("([A-G])([#b]?)(-?[0-9])");
  std::smatch match;
  if (!std::regex_match(text, match, kNoteName)) return std::nullopt;
  // Octaves begin at C, so A and B sit at the top, 9 and 11 semitones above the C of the same
  // number.
  static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semitone = kSemitoneOfLetter[match[1].str()[0] - 'A'];
  if (match[2] == "#") semitone += 1;
  if (match[2] == "b") semitone -= 1;
  // A4 gives 12 * (4 + 1) + 9 = 69, exactly 440 Hz; C4 gives 60, about 261.6 Hz. A flat may step
  // below its octave: Cb4 gives 59, the same as B3.
  int midi = 12 * (std::stoi(match[3].str()) + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// One token of a track: "C4", "C4+E4+G4" (a chord), "x" (a drum hit) or "." (a rest), each optionally
// followed by ":steps" and, for sounding notes, "@velocity". Returns the steps it covers.
int ReadToken(const std::string& token, int step, Track& track, const Where& where) {
  static const std::regex kToken("([^:@]+)(?::([0-9]+))?(?:@([0-9]*\\.?[0-9]+))?");
  std::smatch match;
  // Fail throws, so nothing after a call to bad() runs.
  auto bad = [&](const std::string& why) { where.Fail("notes", "token \"" + token + "\": " + why); };
  if (!std::regex_match(token, match, kToken)) bad("expected NOTE[:steps][@velocity]");
  int steps = match[2].matched ? std::stoi(match[2].str()) : 1;
  if (steps < 1 || steps > 1024) bad("steps must be between 1 and 1024");
  std::string head = match[1].str();
  // A rest adds no note, but its steps still push later tokens along.
  if (head == ".") {
    if (match[3].matched) bad("a rest has no velocity");
    return steps;
  }
  Note note{step, steps, {}, match[3].matched ? std::stod(match[3].str()) : 1.0};
  // The pattern admits no minus sign, so only the upper bound needs a test.
  if (note.velocity > 1.0) bad("velocity must be between 0 and 1");
  // A drum hit keeps its frequency list empty, which ReadTrack and Synth take as "no pitch".
  if (head != "x") {
    size_t from = 0;
    // The <= lets a trailing plus be caught: in "C4+" the last round sees an empty name and
    // refuses it. For "C4+E4" `from` goes 0, 3, 6 and the loop ends.
    while (from <= head.size()) {
      size_t plus = std::min(head.find('+', from), head.size());
      auto frequency = NoteFrequency(head.substr(from, plus - from));
      if (!frequency)
        bad("\"" + head.substr(from, plus - from) + "\" is not a note name like C4, F#3 or Bb5");
      note.frequencies.push_back(*frequency);
      from = plus + 1;
    }
  }
  track.notes.push_back(note);
  return steps;
}

// Reads the notes of a track and checks that they, repeated, fill the loop exactly.
void ReadNotes(const json& object, Track& track, int loopSteps, const Where& where) {
  std::string text = Text(object, "notes", where);
  int repeat = Integer(object, "repeat", where, 1, 1024, 1);
  std::vector<Note> pattern;
  int patternSteps = 0;
  size_t from = 0;
  while (from < text.size()) {
    // The bar sign separates tokens just as a space does. It is there for the reader; nothing
    // checks that it falls on a bar line.
    size_t space = std::min(text.find_first_of(" \t\n|", from), text.size());
    // The running total is the step at which this token starts; runs of separators give empty
    // tokens, which are skipped.
    if (space > from) patternSteps += ReadToken(text.substr(from, space - from), patternSteps, track, where);
    from = space + 1;
  }
  // Eight bars of four beats at half a beat per step make 64 steps, so a pattern of 16 steps needs
  // a repeat of 4.
  if (patternSteps * repeat != loopSteps) {
    where.Fail("notes", "covers " + std::to_string(patternSteps) + " steps x " + std::to_string(repeat) +
                            " repeats, the loop has " + std::to_string(loopSteps));
  }
  // ReadToken appended to the track, so the swap takes one round of notes out and leaves the track
  // empty for the repeated copies.
  pattern.swap(track.notes);
  for (int r = 0; r < repeat; ++r) {
    for (Note note : pattern) {
      // With a pattern of 16 steps, a note at step 3 comes back at 19, 35 and 51.
      note.step += r * patternSteps;
      track.notes.push_back(note);
    }
  }
}

Track ReadTrack(const json& object, const MusicRecipe& music, const Where& where) {
  CheckKeys(object, {"instrument", "gain", "step", "gate", "notes", "repeat"}, where);
  Track track;
  track.instrument = Text(object, "instrument", where);
  // Needs the instruments to be complete, so ReadMusic reads them before any track.
  auto instrument = music.instruments.find(track.instrument);
  if (instrument == music.instruments.end())
    where.Fail("instrument", "no instrument \"" + track.instrument + "\"");
  track.gain = Number(object, "gain", where, 0.0, 4.0, 1.0);
  track.step = Number(object, "step", where, 1.0 / 64.0, 16.0, track.step);
  track.gate = Number(object, "gate", where, 0.01, 1.0, track.gate);
  double loopSteps = music.bars * music.beatsPerBar / track.step;
  // A step of 0.75 over 32 beats gives 42.67 and is refused. The tolerance lets through steps that
  // decimals cannot write exactly, such as 0.3333333333 for a third of a beat.
  if (std::abs(loopSteps - std::round(loopSteps)) > 1e-6) {
    where.Fail("step", "the loop of " + std::to_string(music.bars * music.beatsPerBar) +
                           " beats is not a whole number of steps");
  }
  ReadNotes(object, track, static_cast<int>(std::round(loopSteps)), where);
  // One layer that takes its pitch from the note is enough to rule out drum hits, because such a
  // hit has no frequency to give it. Noise needs none, so it does not count.
  bool pitched = false;
  for (const Layer& layer : instrument->second.layers)
    pitched = pitched || (!layer.freq && layer.wave != Wave::kNoise);
  for (const Note& note : track.notes) {
    if (pitched && note.frequencies.empty())
      where.Fail("notes", "\"x\" needs an instrument of fixed-pitch layers");
  }
  return track;
}

}  // namespace

MusicRecipe RecipeReader::ReadMusic(const json& data) const {
  Where where{source_, "music", ""};
  // The name is taken before any check so that even the first message can use it; until then the
  // sound is just "music".
  if (data.is_object() && data.contains("name") && data["name"].is_string()) where.sound = data["name"];
  CheckKeys(data, {"name", "for", "peak", "drive", "tempo", "beats_per_bar", "bars", "instruments", "tracks"},
            where);
  MusicRecipe music;
  music.name = Text(data, "name", where);
  CheckName(music.name, where);
  music.purpose = Text(data, "for", where);
  music.peak = Number(data, "peak", where, 0.01, 1.0);
  music.drive = Number(data, "drive", where, 0.0, 10.0, 0.0);
  music.tempo = Number(data, "tempo", where, 40.0, 240.0);
  music.beatsPerBar = Integer(data, "beats_per_bar", where, 1, 16);
  music.bars = Integer(data, "bars", where, 1, 64);
  // The separate limits on bars, beats and tempo still allow far longer loops, so the product is
  // checked too. At 120 beats per minute, 8 bars of 4 beats last 16 s.
  if (music.Duration() > kMaxMusicSeconds) where.Fail("bars", "the loop is longer than 60 s");
  Where instruments = where.At("instruments");
  // A missing field becomes null here and is refused as not an object, which also makes the direct
  // lookup below valid.
  RequireObject(data.value("instruments", json()), instruments);
  for (const auto& [name, object] : data["instruments"].items()) {
    Where at = instruments.At(name);
    CheckKeys(object, {"layers"}, at);
    music.instruments[name] = Instrument{ReadLayers(object, at, true)};
  }
  const json& tracks = Array(data, "tracks", where);
  for (size_t i = 0; i < tracks.size(); ++i) {
    music.tracks.push_back(ReadTrack(tracks[i], music, where.At("tracks").Item(i)));
  }
  return music;
}

EffectRecipe RecipeReader::ReadEffect(const json& data, size_t index) const {
  // Until a name is known, the position in the list, counted from 0, identifies the effect.
  Where where{source_, "effects[" + std::to_string(index) + "]", ""};
  if (data.is_object() && data.contains("name") && data["name"].is_string()) where.sound = data["name"];
  CheckKeys(data, {"name", "for", "duration", "peak", "drive", "layers", "variants"}, where);
  EffectRecipe effect;
  effect.name = Text(data, "name", where);
  CheckName(effect.name, where);
  effect.purpose = Text(data, "for", where);
  effect.duration = Number(data, "duration", where, 0.01, kMaxEffectSeconds);
  effect.peak = Number(data, "peak", where, 0.01, 1.0);
  effect.drive = Number(data, "drive", where, 0.0, 10.0, 0.0);
  effect.layers = ReadLayers(data, where, false);
  // Needs both the duration and the layers, so it follows them.
  FitLayers(effect, where);
  effect.variants = ReadVariants(data, effect.name, where);
  return effect;
}

RecipeBook RecipeReader::Read(const json& data) const {
  Where where{source_, "(top level)", ""};
  CheckKeys(data, {"music", "effects"}, where);
  if (!data.contains("music")) where.Fail("music", "missing");
  RecipeBook book;
  book.music = ReadMusic(data["music"]);
  const json& effects = Array(data, "effects", where);
  // Music and effects are written to one folder and so share one set of names. An effect "hit"
  // with two variants clashes with another effect called "hit_2".
  std::set<std::string> files{book.music.name};
  for (size_t i = 0; i < effects.size(); ++i) {
    book.effects.push_back(ReadEffect(effects[i], i));
    for (const Variant& variant : book.effects.back().variants) {
      if (!files.insert(variant.name).second) {
        // Built afresh because `where` would blame the top level instead of the effect.
        Where{source_, book.effects.back().name, ""}.Fail("name",
                                                          "a second sound makes " + variant.name + ".wav");
      }
    }
  }
  return book;
}

RecipeBook RecipeReader::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw RecipeError(path.string() + ": cannot be opened");
  json data;
  try {
    // The arguments are no callback, exceptions on, and comments ignored.
    data = json::parse(in, nullptr, true, true);  // comments allowed: the recipes explain themselves
  } catch (const json::parse_error& error) {
    throw RecipeError(path.string() + ": is not valid JSON: " + error.what());
  }
  // Only the file name goes into messages about fields, while the two errors above give the whole
  // path.
  return RecipeReader(path.filename().string()).Read(data);
}

}  // namespace lk::synth
