/*
 * Counts fixture contacts per unordered pair of areas, and queues one Enter when a pair gets an
 * entry. At a count of zero the entry goes at once or, under a hold, stays until Sweep, so that a
 * new Begin finds it and queues nothing. An erased pair that touches again gets a new serial, and
 * StillTouching then rejects the old Enter.
 */
#include "platform/physics/ContactPairs.h"

#include <iterator>

namespace lk {

void ContactPairs::Begin(AreaId a, AreaId b) {
  auto [it, inserted] = pairs_.try_emplace(MakeKey(a, b));
  if (inserted) {
    it->second.serial = ++nextSerial_;
    enters_.push_back({it->first.low, it->first.high, it->second.serial});
  }
  ++it->second.fixtureContacts;
}

void ContactPairs::End(AreaId a, AreaId b) {
  auto it = pairs_.find(MakeKey(a, b));
  if (it == pairs_.end()) return;
  if (--it->second.fixtureContacts > 0) return;
  // An End for a kept pair would leave the count at -1; from 0 the next Begin counts to 1 again.
  it->second.fixtureContacts = 0;
  if (holds_ == 0) pairs_.erase(it);
}

void ContactPairs::Sweep() {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    it = it->second.fixtureContacts <= 0 ? pairs_.erase(it) : std::next(it);
  }
}

void ContactPairs::ForgetArea(AreaId area) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    it = it->first.low == area || it->first.high == area ? pairs_.erase(it) : std::next(it);
  }
}

bool ContactPairs::StillTouching(const Enter& enter) const {
  auto it = pairs_.find(MakeKey(enter.a, enter.b));
  return it != pairs_.end() && it->second.serial == enter.serial;
}

std::vector<ContactPairs::Enter> ContactPairs::TakeEnters() {
  std::vector<Enter> out;
  out.swap(enters_);
  return out;
}

std::size_t ContactPairs::TouchingCount() const {
  std::size_t count = 0;
  for (const auto& [key, pair] : pairs_)
    count += pair.fixtureContacts > 0 ? 1 : 0;
  return count;
}

}  // namespace lk
