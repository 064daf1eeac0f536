#include "game/enemies/Eye.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace lanekeep {

void Eye::Describe(lk::TypeBuilder<Eye>& type) {
  type.Field("EyeSum", &Eye::EyeSum).Field("index", &Eye::index).Field("indexcounteye", &Eye::indexcounteye);
  type.Method("SetEye", &Eye::SetEye);
}

void Eye::Start() {
  EyeSum.clear();
  lk::Object& self = GetObject();
  for (std::size_t i = 0; i < self.ChildCount(); ++i)
    EyeSum.push_back(lk::MakeRef(self.Child(i)));
  InvokeRepeating("SetEye", 0.0f, kBlinkPeriod);
}

// Eyes are drawn from all but the last; with fewer than two eyes there is nothing to draw from, and none
// shows.
void Eye::SetEye() {
  for (const auto& ref : EyeSum) {
    if (lk::Object* eye = ref.Get(); eye && eye->ActiveSelf()) eye->Hide();
  }
  lk::Random& rng = GetEngine().Rng();
  indexcounteye = rng.Range(0, kEndDraws);
  const int drawable = static_cast<int>(EyeSum.size()) - 1;
  for (int draw = 0; draw < indexcounteye; ++draw) {
    index = rng.Range(0, drawable);
    if (index >= drawable) continue;
    if (lk::Object* eye = EyeSum[index].Get()) eye->Show();
  }
}

}  // namespace lanekeep
