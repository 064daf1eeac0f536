/*
 * Scans object lists from the front, where an object counts as free when its own active flag is
 * off. An entry whose reference yields no object is skipped and stays listed.
 */
#include "game/level/Pool.h"

#include <algorithm>

#include "platform/Object.h"

namespace lanekeep::pool {

List ChildrenOf(const lk::Ref<lk::Object>& parent) {
  List out;
  if (const lk::Object* p = parent.Get()) {
    for (std::size_t i = 0; i < p->ChildCount(); ++i)
      out.push_back(lk::MakeRef(p->Child(i)));
  }
  return out;
}

lk::Object* FirstFree(const List& pool) {
  for (const auto& entry : pool) {
    if (lk::Object* o = entry.Get(); o && !o->ActiveSelf()) return o;
  }
  return nullptr;
}

lk::Object* Take(List& list) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    lk::Object* o = it->Get();
    if (o && !o->ActiveSelf()) {
      // The erase invalidates the iterator, so the loop ends here; the object is still inactive
      // when returned.
      list.erase(it);
      return o;
    }
  }
  return nullptr;
}

void GiveBack(List& list, lk::Object& object) {
  const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& r) { return r == &object; });
  if (!listed) list.push_back(lk::MakeRef(&object));
}

bool HasFree(const List& list) {
  return FirstFree(list) != nullptr;
}

}  // namespace lanekeep::pool
