/*
 * Resolves "/Root/Child" by matching "Root" against the scene's roots in order and handing "Child"
 * to that root's own Find; the first root of a name wins.
 */
#include "platform/Scene.h"

#include "platform/Object.h"

namespace lk {

Object* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/')
    path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != first) continue;
    return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace lk
