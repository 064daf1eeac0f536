// Which pairs of contact areas touch. Box2D reports begin and end per pair of fixtures; this turns them into
// one "enter" per begin of touching of a pair of areas, however many fixture contacts make up the pair.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lk {

class ContactPairs {
 public:
  using AreaId = std::uint64_t;
  // A pair that began to touch; `serial` tells this touch from a later one of the same two areas.
  struct Enter {
    AreaId a = 0;
    AreaId b = 0;
    std::uint64_t serial = 0;
  };

  void Begin(AreaId a, AreaId b);
  void End(AreaId a, AreaId b);

  // While held (during a step, and while a fixture is rebuilt), a pair whose last fixture contact ends is
  // kept, untouching, until the next Sweep: a contact that passes from one fixture to another, or to a
  // rebuilt fixture, within a step is then no new begin.
  void Hold() { ++holds_; }
  void Release() { --holds_; }
  // Forgets the kept pairs that did not touch again.
  void Sweep();
  // The area left the world or went to sleep: its pairs end at once, kept ones too.
  void ForgetArea(AreaId area);

  // True while the touch that `enter` began goes on.
  bool StillTouching(const Enter& enter) const;
  std::vector<Enter> TakeEnters();
  std::size_t TouchingCount() const;

 private:
  struct Key {
    AreaId low = 0;
    AreaId high = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<AreaId>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
    }
  };
  struct Pair {
    int fixtureContacts = 0;
    std::uint64_t serial = 0;
  };
  static Key MakeKey(AreaId a, AreaId b) { return a < b ? Key{a, b} : Key{b, a}; }

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Enter> enters_;
  int holds_ = 0;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace lk
