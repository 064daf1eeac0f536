// The operating system of tests and runs with no window: whichever the run says, so that a test or a
// headless run can play the game as it behaves on a phone.
#pragma once

#include <string>

#include "platform/services/OsInfo.h"

namespace lk {

class FixedOsInfo : public OsInfo {
 public:
  explicit FixedOsInfo(std::string name = os::kLinux) : name_(std::move(name)) {}

  std::string Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace lk
