// Object pools as the level designer lays them out: a parent whose children are inactive copies. Two ways of
// using one, each written once here:
// - a plain pool is taken from by showing its first inactive entry, and goes back by being hidden;
// - a free list (the guns' bullets, flashes and blasts) also loses an entry while it is out and gets it back,
//   at the end, once, when the object puts itself away.
#pragma once

#include <vector>

#include "platform/Ref.h"

namespace lk {
class Object;
}

namespace lanekeep::pool {

using List = std::vector<lk::Ref<lk::Object>>;

// The parent's direct children, in child order; empty without a parent.
List ChildrenOf(const lk::Ref<lk::Object>& parent);
// The first entry of a plain pool that is free to show (inactive itself); null when all are in use.
lk::Object* FirstFree(const List& pool);
// Takes the first inactive entry off a free list; null (and the list unchanged) when all are out.
lk::Object* Take(List& list);
// Gives `object` back to the end of its free list, unless it is listed already (an object the scene left
// active was listed at start and never taken): an object is listed at most once.
void GiveBack(List& list, lk::Object& object);
// Whether a free list holds an entry ready to take.
bool HasFree(const List& list);

}  // namespace lanekeep::pool
