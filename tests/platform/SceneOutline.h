// A built scene as text, for tests that compare two builds of one file: every object's path, active flag,
// local height and field values, depth first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/TypeRegistry.h"

namespace lk::test {

inline std::string SceneOutline(const std::vector<std::shared_ptr<Object>>& roots) {
  std::string out;
  std::function<void(const Object&)> walk = [&](const Object& o) {
    out +=
        o.Path() + (o.ActiveSelf() ? " on " : " off ") + std::to_string(o.GetTransform().LocalPosition().y);
    for (const auto& c : o.Components()) {
      for (const FieldInfo& f : c->Type().fields)
        out += " " + f.name + "=" + f.dump(*c).dump();
    }
    out += "\n";
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      walk(*o.Child(i));
  };
  for (const auto& root : roots)
    walk(*root);
  return out;
}

}  // namespace lk::test
