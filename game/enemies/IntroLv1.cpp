#include "game/enemies/IntroLv1.h"

#include <algorithm>
#include <string_view>

#include "game/enemies/ManagerEmnemy.h"
#include "game/level/Tags.h"
#include "platform/Object.h"

namespace lanekeep {

namespace {

// The shotgun, Uzi and M16 impact blasts and the bomb blast.
constexpr std::string_view kHitTags[] = {tags::kBlastShotgun, tags::kBlastUzi, tags::kBlastBoom,
                                         tags::kBlastM16};

}  // namespace

void IntroLv1::Describe(lk::TypeBuilder<IntroLv1>& /*type*/) {}

void IntroLv1::OnContactEnter(lk::Object& other) {
  if (std::find(std::begin(kHitTags), std::end(kHitTags), other.Tag()) == std::end(kHitTags)) return;
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance) spawner->Level1();
  GetObject().Hide();
}

}  // namespace lanekeep
