// Asset names from scene data (sprites, fonts, sound clips) become file names in a known folder: only plain
// names pass, never a path, so that a scene cannot reach outside its assets.
#pragma once

#include <algorithm>
#include <string>

namespace lk {

// Letters, digits, '_' and '-', at most 128 of them.
inline bool IsPlainAssetName(const std::string& name) {
  return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace lk
