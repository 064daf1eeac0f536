/*
 * Finds an object's key by climbing to its root, then reversing what it gathered, and caches the
 * result by object address.
 */
#include "platform/SceneOrder.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"

namespace lk {

const std::vector<std::size_t>& SceneOrderKeys::Of(const Object& object) {
  auto [it, made] = keys_.try_emplace(&object);
  std::vector<std::size_t>& key = it->second;
  if (!made) return key;
  const Object* root = &object;
  for (const Object* o = &object; o; o = o->Parent()) {
    key.push_back(o->SiblingIndex());
    root = o;
  }
  // An object whose root belongs to no listed scene keeps this largest index and sorts last.
  std::size_t scene = std::numeric_limits<std::size_t>::max();
  const auto& scenes = engine_.Scenes();
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == root->GetScene()) scene = i;
  key.push_back(scene);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace lk
