/*
 * Destroys the coroutine frame a Routine still owns when it is overwritten or destroyed.
 */
#include "platform/Routine.h"

namespace lk {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace lk
