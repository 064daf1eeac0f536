// Keys that sort objects in scene order (scenes in load order, then depth-first, children in order): the
// scene's index, then the sibling index of each object from its root down. They are worked out only for
// the objects asked about, once each, rather than by walking every scene.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace lk {

class Engine;
class Object;

class SceneOrderKeys {
 public:
  explicit SceneOrderKeys(const Engine& engine) : engine_(engine) {}

  // Compare two keys with `<`: the smaller one comes first in scene order. A key stays valid for as long as
  // this object lives and the scenes keep their shape.
  const std::vector<std::size_t>& Of(const Object& object);

 private:
  const Engine& engine_;
  std::unordered_map<const Object*, std::vector<std::size_t>> keys_;
};

}  // namespace lk
