// A weak handle to an object or component: reads null once its object has been removed.
#pragma once

#include <memory>

namespace lk {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // `released` is the object's flag that the engine has let go of it (MakeRef gives it).
  Ref(std::weak_ptr<T> target, const bool* released) : target_(std::move(target)), released_(released) {}

  // Removal is applied at the end of a frame on the main thread, so a pointer read here stays valid for
  // the rest of the current phase. From then on the handle reads null, also while the engine still holds
  // the object's memory, to free it over the next frames (the flag is read only while the object lives).
  T* Get() const {
    T* target = target_.lock().get();
    return target && !*released_ ? target : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { target_.reset(); }

 private:
  std::weak_ptr<T> target_;
  const bool* released_ = nullptr;
};

}  // namespace lk
