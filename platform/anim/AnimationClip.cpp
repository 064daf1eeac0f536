/*
 * Turns one clip of a controller file into tracks and events, and works out a track's value at a
 * given time. Parse reads the length first, because key and event times are measured against it,
 * then passes tracks to ParseTrack and ParseKey and events to ParseEvent. Problems are collected
 * in the shared AnimDataReader while reading goes on, so a clip that fails may be partly filled
 * and must not be sampled. Sample and SampleSprite check nothing themselves: they count on at
 * least one key, times that never decrease and one value per key, which a successful Parse
 * ensures.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Format.h"
#include "platform/anim/AnimDataReader.h"

namespace lk {

namespace {

struct PropertyName {
  AnimatedProperty property;
  const char* name;
};

// Serves lookups in both directions and the list in the error message. A new AnimatedProperty
// needs a row here and a case in ParseKey.
constexpr PropertyName kProperties[] = {
    {AnimatedProperty::Active, "active"}, {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Scale, "scale"},   {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Color, "color"},   {AnimatedProperty::Alpha, "alpha"},
    {AnimatedProperty::Sprite, "sprite"}, {AnimatedProperty::Fill, "fill"},
};

// Leaves `out` untouched when the name is unknown.
bool FindProperty(const std::string& name, AnimatedProperty& out) {
  for (const PropertyName& p : kProperties) {
    if (name == p.name) {
      out = p.property;
      return true;
    }
  }
  return false;
}

std::string PropertyList() {
  std::string list;
  for (const PropertyName& p : kProperties)
    list += (list.empty() ? "" : ", ") + std::string(p.name);
  return list;
}

// The type is tested first because get<double> throws on a value that is not a number.
bool IsNumber(const nlohmann::json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

// [x, y] or [x, y, z]; how many were given goes to `count`.
bool ReadVector(const nlohmann::json& j, glm::vec4& out, int& count) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!IsNumber(j[i])) return false;
    out[static_cast<int>(i)] = j[i].get<float>();
  }
  count = static_cast<int>(j.size());
  return true;
}

// Parts of a path that would leave the animated object's subtree.
bool ClimbsOut(const std::string& path) {
  if (!path.empty() && path.front() == '/') return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return false;
}

// Keeps the kind of number the file wrote: 3 becomes an int, 3.0 a float. 3000000000 does not fit
// an int and is no float either, so it is refused rather than cut down.
bool ReadArg(const nlohmann::json& j, MethodArg& arg) {
  if (j.is_null()) {
    arg = std::monostate{};
  } else if (j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
             j.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
    arg = j.get<int>();
  } else if (j.is_number_float() && std::isfinite(j.get<double>())) {
    arg = j.get<float>();
  } else if (j.is_string()) {
    arg = j.get<std::string>();
  } else {
    return false;
  }
  return true;
}

}  // namespace

const char* AnimatedPropertyName(AnimatedProperty property) {
  for (const PropertyName& p : kProperties) {
    if (p.property == property) return p.name;
  }
  return "?";
}

bool AnimationClip::Parse(const nlohmann::json& data, const std::string& name, AnimDataReader& reader,
                          AnimationClip& out) {
  const std::string where = "clips." + name;
  // The reader is shared with whatever was read before, so success is judged by errors added from
  // here on, not by Failed(). That also covers the results of ParseTrack and ParseEvent, which are
  // not looked at.
  const std::size_t errorsBefore = reader.Errors().size();
  out.name_ = name;
  if (!reader.ExpectObject(data, "clips", name)) return false;
  reader.CheckKeys(data, where, {"length", "tracks", "events"});
  if (reader.Read(data, where, "length", out.length_, true) && out.length_ <= 0.0f)
    reader.Error(where, "length", "must be above 0 seconds");

  const auto tracks = data.find("tracks");
  if (tracks != data.end() && !tracks->is_array()) reader.Error(where, "tracks", "expected a list [...]");
  if (tracks != data.end() && tracks->is_array()) {
    out.tracks_.resize(tracks->size());
    for (std::size_t i = 0; i < tracks->size(); ++i)
      ParseTrack((*tracks)[i], where + ".tracks[" + std::to_string(i) + "]", reader, out.tracks_[i]);
  }
  // Runs after the tracks are read because ParseTrack does not know the length. With a length of
  // 2, keys at 1, 2.5 and 3 give one error, for 2.5; a key at exactly 2 is allowed. A length that
  // is missing or not above 0 skips the test, having been reported already.
  for (std::size_t i = 0; i < out.tracks_.size(); ++i) {
    for (float t : out.tracks_[i].times) {
      if (out.length_ > 0.0f && t > out.length_) {
        reader.Error(where + ".tracks[" + std::to_string(i) + "]", "keys",
                     "a key at " + FormatFloat32(t) + " s is past the clip's length (" +
                         FormatFloat32(out.length_) + " s)");
        break;
      }
    }
  }

  const auto events = data.find("events");
  if (events != data.end() && !events->is_array()) reader.Error(where, "events", "expected a list [...]");
  if (events != data.end() && events->is_array()) {
    out.events_.resize(events->size());
    for (std::size_t i = 0; i < events->size(); ++i)
      ParseEvent((*events)[i], where + ".events[" + std::to_string(i) + "]", out.length_, reader,
                 out.events_[i]);
    // Animator::Enter stops at the first event after time 0, so it depends on this order.
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  return reader.Errors().size() == errorsBefore;
}

bool AnimationClip::ParseTrack(const nlohmann::json& data, const std::string& where, AnimDataReader& reader,
                               Track& out) {
  if (!reader.ExpectObject(data, where, "")) return false;
  reader.CheckKeys(data, where, {"path", "property", "keys"});
  if (reader.Read(data, where, "path", out.path, false) && ClimbsOut(out.path))
    reader.Error(where, "path", "must name the animated object (\"\") or one of its descendants");
  std::string property;
  if (reader.Read(data, where, "property", property, true) && !FindProperty(property, out.property)) {
    reader.Error(where, "property", "unknown property \"" + property + "\" (known: " + PropertyList() + ")");
    return false;
  }
  const auto keys = data.find("keys");
  if (keys == data.end()) {
    reader.Error(where, "keys", "missing");
    return false;
  }
  if (!keys->is_array() || keys->empty()) {
    reader.Error(where, "keys", "expected a list of at least one [time, value]");
    return false;
  }
  bool ok = true;
  // ParseKey stands before `&& ok` so that it still runs after a bad key and reports the problems
  // of the later ones.
  for (std::size_t i = 0; i < keys->size(); ++i)
    ok = ParseKey((*keys)[i], where + ".keys[" + std::to_string(i) + "]", reader, out) && ok;
  return ok;
}

// Appends to the track only once everything has passed, so times and values (or sprites) stay the
// same length. A refused key leaves no trace, and the next one is compared with the last accepted
// key.
bool AnimationClip::ParseKey(const nlohmann::json& value, const std::string& where, AnimDataReader& reader,
                             Track& track) {
  if (!value.is_array() || value.size() != 2 || !IsNumber(value[0])) {
    reader.Error(where, "", "expected [time, value]");
    return false;
  }
  const float time = value[0].get<float>();
  if (time < 0.0f) {
    reader.Error(where, "time", "must not be below 0");
    return false;
  }
  // Equal times are allowed: two keys at the same time make the value jump there.
  if (!track.times.empty() && time < track.times.back()) {
    reader.Error(where, "time", "keys must be in time order");
    return false;
  }
  const nlohmann::json& v = value[1];
  // What a key does not give stays at these defaults, so [x, y] is stored with z at 0; `count`
  // records that z was not given.
  glm::vec4 number{0.0f, 0.0f, 0.0f, 1.0f};
  int count = 1;
  std::string sprite;
  bool ok = true;
  switch (track.property) {
    case AnimatedProperty::Active: {
      bool shown = false;
      ok = reader.ReadValue(v, where, "value", shown);
      number.x = shown ? 1.0f : 0.0f;
      break;
    }
    case AnimatedProperty::Position:
      ok = ReadVector(v, number, count);
      if (!ok) reader.Error(where, "value", "expected [x, y] or [x, y, z]");
      break;
    case AnimatedProperty::Scale:
      // A single number scales x and y alike.
      if (IsNumber(v)) {
        number.x = number.y = v.get<float>();
        // Counts as two components, so a scale track may mix 1.5 with [1, 2] but not with [1, 2,
        // 3].
        count = 2;
      } else if (!ReadVector(v, number, count)) {
        reader.Error(where, "value", "expected a number, [x, y] or [x, y, z]");
        ok = false;
      }
      break;
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
      ok = reader.ReadValue(v, where, "value", number.x);
      break;
    case AnimatedProperty::Color:
      ok = reader.ReadValue(v, where, "value", number);
      count = 4;
      break;
    case AnimatedProperty::Sprite:
      ok = reader.ReadValue(v, where, "value", sprite);
      break;
    case AnimatedProperty::Fill:
      // A fill outside 0..1 would be clamped when set, so a designer's typo (100 for a full ring) would
      // play as something else without a word; it is refused instead.
      ok = reader.ReadValue(v, where, "value", number.x);
      if (ok && (number.x < 0.0f || number.x > 1.0f)) {
        reader.Error(where, "value", "a fill amount must be within 0..1, not " + FormatFloat32(number.x));
        ok = false;
      }
      break;
  }
  if (!ok) return false;
  // The first accepted key fixes the component count for the whole track, since Sample blends
  // neighbouring keys and `components` is stored once per track.
  if (!track.times.empty() && count != track.components) {
    reader.Error(where, "value",
                 "gives " + std::to_string(count) + " components where the first key gives " +
                     std::to_string(track.components));
    return false;
  }
  track.components = count;
  track.times.push_back(time);
  if (track.property == AnimatedProperty::Sprite) {
    track.sprites.push_back(std::move(sprite));
  } else {
    track.values.push_back(number);
  }
  return true;
}

bool AnimationClip::ParseEvent(const nlohmann::json& data, const std::string& where, float length,
                               AnimDataReader& reader, Event& out) {
  if (!reader.ExpectObject(data, where, "")) return false;
  reader.CheckKeys(data, where, {"time", "method", "arg"});
  bool ok = reader.Read(data, where, "time", out.time, true);
  // Both ends of the clip are allowed. Without a usable length only negative times are refused
  // here.
  if (ok && (out.time < 0.0f || (length > 0.0f && out.time > length))) {
    reader.Error(where, "time",
                 FormatFloat32(out.time) + " s is outside the clip (0 to " + FormatFloat32(length) + " s)");
    ok = false;
  }
  if (reader.Read(data, where, "method", out.method, true) && out.method.empty()) {
    reader.Error(where, "method", "must not be empty");
    ok = false;
  }
  const auto arg = data.find("arg");
  if (arg != data.end() && !ReadArg(*arg, out.arg)) {
    reader.Error(where, "arg", "expected a whole number, a number, a string or null");
    ok = false;
  }
  return ok;
}

namespace {

// The index of the last key at or before `time`, 0 before the first.
std::size_t KeyAt(const std::vector<float>& times, float time) {
  // For times 0, 1, 1, 2 and time 1, upper_bound points at index 3 and the result is 2, so the
  // later of two equal keys wins.
  const auto after = std::upper_bound(times.begin(), times.end(), time);
  return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

}  // namespace

// Blends between the key at or before `time` and the next one. With 10 at 1 s and 20 at 3 s, time
// 1.5 gives f = 0.25 and 12.5. All four components are blended, whether the track uses them or
// not.
glm::vec4 AnimationClip::Sample(const Track& track, float time) {
  const std::size_t i = KeyAt(track.times, time);
  const glm::vec4& from = track.values[i];
  // KeyAt also gives 0 for a time before the first key; the last test catches that case, so the
  // first value holds.
  if (track.property == AnimatedProperty::Active || i + 1 >= track.times.size() || time <= track.times[i])
    return from;
  const float span = track.times[i + 1] - track.times[i];
  if (span <= 0.0f) return track.values[i + 1];
  const float f = std::clamp((time - track.times[i]) / span, 0.0f, 1.0f);
  return from + (track.values[i + 1] - from) * f;
}

const std::string& AnimationClip::SampleSprite(const Track& track, float time) {
  return track.sprites[KeyAt(track.times, time)];
}

}  // namespace lk
