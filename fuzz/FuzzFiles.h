// The file layer the fuzz targets read through: one path holds the fuzzer's bytes, every other path reads
// from the disk (the real prefabs and controllers), and nothing is ever written.
#pragma once

#include <map>
#include <string>

#include "platform/FileLayer.h"

namespace lanekeep::fuzz {

class FuzzFiles : public lk::FileLayer {
 public:
  std::map<std::string, std::string> memory;

  std::optional<std::string> ReadFile(const std::filesystem::path& path) override {
    auto it = memory.find(path.string());
    if (it != memory.end()) return it->second;
    return disk_.ReadFile(path);
  }
  std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::string* error) override {
    auto it = memory.find(path.string());
    if (it == memory.end()) return disk_.ReadFile(path, maxBytes, error);
    return lk::FileLayer::ReadFile(path, maxBytes, error);
  }
  bool Exists(const std::filesystem::path& path) override {
    return memory.count(path.string()) > 0 || disk_.Exists(path);
  }
  bool WriteFileAtomic(const std::filesystem::path&, std::string_view, std::string* error) override {
    if (error) *error = "the fuzz targets write nothing";
    return false;
  }
  bool Rename(const std::filesystem::path&, const std::filesystem::path&, std::string* error) override {
    if (error) *error = "the fuzz targets rename nothing";
    return false;
  }
  bool CreateDirectories(const std::filesystem::path&, std::string*) override { return true; }
  std::vector<std::string> ListFiles(const std::filesystem::path& dir, std::string_view extension) override {
    return disk_.ListFiles(dir, extension);
  }

 private:
  lk::NativeFileLayer disk_;
};

}  // namespace lanekeep::fuzz
