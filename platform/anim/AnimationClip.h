// One clip of a controller file: keyframed properties of the animated object and its descendants, and
// events that call methods by name at given times. The data only; the Animator applies it.
#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/MethodArg.h"

namespace lk {

class AnimDataReader;

// What a track animates on its target object.
enum class AnimatedProperty {
  Active,    // shown or hidden (stepped)
  Position,  // local position, world units
  Scale,     // local scale
  Rotation,  // local rotation about z, degrees
  Color,     // colour with alpha of the object's Tintable component
  Alpha,     // only the alpha of that colour
  Sprite,    // the sprite name of the object's SpriteHolder component (stepped)
  Fill,      // the fill amount, 0..1, of the object's Fillable component
};

const char* AnimatedPropertyName(AnimatedProperty property);

class AnimationClip {
 public:
  struct Track {
    // The target relative to the animated object: "" is the object itself, "Body/Bar" a descendant.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Active;
    // How many of x, y, z a position or scale track sets: 2 leaves z as it is.
    int components = 1;
    // Key times (s), never decreasing; one value per key.
    std::vector<float> times;
    // Number keys: active as 0/1, position and scale in x, y, z, rotation, alpha and fill in x, colour in
    // r, g, b, a.
    std::vector<glm::vec4> values;
    std::vector<std::string> sprites;
  };

  struct Event {
    float time = 0.0f;  // s from the start of the clip
    std::string method;
    MethodArg arg;
  };

  // Reads clips.NAME of a controller file; false when anything in it is bad (every problem reported).
  static bool Parse(const nlohmann::json& data, const std::string& name, AnimDataReader& reader,
                    AnimationClip& out);

  const std::string& Name() const { return name_; }
  // Seconds; always above 0.
  float Length() const { return length_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  // Sorted by time; events at the same time keep their file order.
  const std::vector<Event>& Events() const { return events_; }

  // A number track's value at `time` (s): active steps from key to key, the others interpolate linearly.
  // Before the first key the first value holds, after the last the last.
  static glm::vec4 Sample(const Track& track, float time);
  // A sprite track's name at `time`: the last key at or before it (the first before any).
  static const std::string& SampleSprite(const Track& track, float time);

 private:
  static bool ParseTrack(const nlohmann::json& data, const std::string& where, AnimDataReader& reader,
                         Track& out);
  static bool ParseKey(const nlohmann::json& value, const std::string& where, AnimDataReader& reader,
                       Track& track);
  static bool ParseEvent(const nlohmann::json& data, const std::string& where, float length,
                         AnimDataReader& reader, Event& out);

  std::string name_;
  float length_ = 0.0f;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace lk
