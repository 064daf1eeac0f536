/*
 * Checks the system name reported for this build and which of the known names count as phones.
 */
#include "platform/services/OsInfo.h"

#include <gtest/gtest.h>

#include "platform/services/FixedOsInfo.h"
#include "platform/services/NativeOsInfo.h"

namespace lk::test {
namespace {

TEST(OsInfoTest, NamesTheSystemTheProgramWasBuiltFor) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Android compilers define __linux__ as well, hence the second condition above.
  EXPECT_EQ(NativeOsInfo().Name(), "Linux");
#elif defined(__APPLE__)
  EXPECT_TRUE(NativeOsInfo().Name() == "macOS" || NativeOsInfo().Name() == "iOS");
#else
  GTEST_SKIP() << "no expectation for this build target";
#endif
}

TEST(OsInfoTest, OnlyAndroidAndIosArePhones) {
  const std::pair<const char*, bool> cases[] = {{os::kLinux, false},  {os::kWindows, false},
                                                {os::kMacOs, false},  {os::kWeb, false},
                                                {os::kAndroid, true}, {os::kIos, true}};
  // FixedOsInfo reports the name it is given, so phone names can be checked on a desktop build.
  for (const auto& [name, phone] : cases)
    EXPECT_EQ(FixedOsInfo(name).IsPhone(), phone) << name;
}

}  // namespace
}  // namespace lk::test
