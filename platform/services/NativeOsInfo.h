// The operating system the program was built for.
#pragma once

#include "platform/services/OsInfo.h"

namespace lk {

class NativeOsInfo : public OsInfo {
 public:
  std::string Name() const override;
};

}  // namespace lk
