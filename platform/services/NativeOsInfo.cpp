#include "platform/services/NativeOsInfo.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace lk {

std::string NativeOsInfo::Name() const {
  // Android and the web are checked before Linux, whose macros they also define.
#if defined(__EMSCRIPTEN__)
  return os::kWeb;
#elif defined(__ANDROID__)
  return os::kAndroid;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return os::kIos;
#elif defined(__APPLE__)
  return os::kMacOs;
#elif defined(_WIN32)
  return os::kWindows;
#else
  return os::kLinux;
#endif
}

}  // namespace lk
