// A weak handle to an object or component: reads null once its object has been removed.
#pragma once

#include <memory>

namespace lk {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}

  // Removal is applied at the end of a frame on the main thread, so a pointer read here stays valid for
  // the rest of the current phase.
  T* Get() const { return target_.lock().get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { target_.reset(); }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace lk
