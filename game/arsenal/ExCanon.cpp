#include "game/arsenal/ExCanon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/arsenal/Shot.h"
#include "platform/Object.h"

namespace lanekeep {

namespace {

// The weapon controller's free list for an effect with this tag; null for any other tag.
std::vector<lk::Ref<lk::Object>>* FreeListOf(Shot& shot, const std::string& tag) {
  if (tag == "bum") return &shot.ExDameCanon;
  if (tag == "bum2") return &shot.ExDameCanon2;
  if (tag == "bum3") return &shot.ExDameCanon3;
  if (tag == "ex1") return &shot.ExPlosionCanon;
  if (tag == "ex2") return &shot.ExPlosionCanon2;
  if (tag == "ex3") return &shot.ExPlosionCanon3;
  return nullptr;
}

}  // namespace

void ExCanon::Describe(lk::TypeBuilder<ExCanon>& type) {
  type.Method("SetEx", &ExCanon::SetEx);
}

void ExCanon::OnEnable() {
  // The effect stays for its full time after the latest activation.
  CancelInvoke("SetEx");
  Invoke("SetEx", kShownSeconds);
}

void ExCanon::SetEx() {
  lk::Object& self = GetObject();
  if (Shot* shot = Shot::instance) {
    if (std::vector<lk::Ref<lk::Object>>* list = FreeListOf(*shot, self.Tag())) {
      // An effect the scene left active was listed at start-up and was never taken: list it once.
      const bool listed = std::any_of(list->begin(), list->end(), [&](const auto& r) { return r == &self; });
      if (!listed) list->push_back(lk::MakeRef(&self));
    }
  }
  self.Hide();
}

}  // namespace lanekeep
