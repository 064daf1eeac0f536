// A test on a folder of its own: a fresh folder under the system's temporary folder for every test, removed
// with everything in it afterwards, the native file layer and a captured log that prints nothing.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileLayer.h"
#include "platform/Log.h"

namespace lk {

class FolderTest : public ::testing::Test {
 protected:
  // The folder is named "lanekeep-WHAT-" and six random characters.
  explicit FolderTest(std::string what) : what_(std::move(what)) {}

  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("lanekeep-" + what_ + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    log_.SetCapture(true);
    log_.SetSink(nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  NativeFileLayer files_;
  Log log_;
  std::filesystem::path dir_;

 private:
  std::string what_;
};

}  // namespace lk
