// Which operating system the game runs on, by the names the game compares against.
#pragma once

#include <string>

namespace lk {

namespace os {
inline constexpr const char* kLinux = "Linux";
inline constexpr const char* kWindows = "Windows";
inline constexpr const char* kMacOs = "macOS";
inline constexpr const char* kAndroid = "Android";
inline constexpr const char* kIos = "iOS";
inline constexpr const char* kWeb = "Web";
}  // namespace os

class OsInfo {
 public:
  virtual ~OsInfo() = default;
  // One of the os:: names.
  virtual std::string Name() const = 0;
  // Android or iOS.
  bool IsPhone() const;
};

}  // namespace lk
