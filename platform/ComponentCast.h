// What `dynamic_cast` answers for the components of one registered type, remembered: every component made
// from a type's registration has the same class, so whether it is a C (a base, an interface) is asked of
// the class hierarchy once per type and C, not at every GetComponent. dynamic_cast compares type names
// along the hierarchy, which made component lookups the largest cost of the UI and the built-in player.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace lk {

class CastCache {
 public:
  // 1: a component of this type is a `wanted`; 0: it is not; -1: not asked yet.
  int Known(const std::type_info& wanted) const {
    for (const auto& [type, is] : known_) {
      if (type == &wanted) return is ? 1 : 0;
    }
    return -1;
  }
  void Remember(const std::type_info& wanted, bool is) { known_.emplace_back(&wanted, is); }

 private:
  // Keyed by the address of the type's type_info (one per program for a type; a second copy from another
  // library would only be a second entry with the same answer).
  std::vector<std::pair<const std::type_info*, bool>> known_;
};

// The component as a C, or null: the same answer as dynamic_cast.
template <class C>
C* ComponentAs(Component* component) {
  CastCache* cache = component->Casts();
  if (!cache) return dynamic_cast<C*>(component);
  const int known = cache->Known(typeid(C));
  if (known < 0) {
    C* cast = dynamic_cast<C*>(component);
    cache->Remember(typeid(C), cast != nullptr);
    return cast;
  }
  if (known == 0) return nullptr;
  // Component is never a virtual base, so a class known to derive from it is reached by a static cast.
  if constexpr (std::is_base_of_v<Component, C>) {
    return static_cast<C*>(component);
  } else {
    return dynamic_cast<C*>(component);
  }
}

}  // namespace lk
