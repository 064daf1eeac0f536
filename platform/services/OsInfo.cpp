/*
 * Derives platform questions from whatever name the concrete class reports.
 */
#include "platform/services/OsInfo.h"

namespace lk {

bool OsInfo::IsPhone() const {
  const std::string name = Name();
  return name == os::kAndroid || name == os::kIos;
}

}  // namespace lk
