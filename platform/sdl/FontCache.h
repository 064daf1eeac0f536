// The fonts of the text labels, opened once per (font, pixel size) from the fonts folder through the file
// layer. A label names a font by its file's base name ("DejaVuSans-Bold"); no name, or one that cannot be
// had, uses the default font (reported once).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace lk {

class FileLayer;
class Log;

class FontCache {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  FontCache(FileLayer& files, std::filesystem::path fontsDir, Log& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at a size in pixels; null when not even the default font can be read.
  TTF_Font* Get(const std::string& name, int pixelSize);

 private:
  // The font file's bytes, kept while fonts made from them are open; null when unreadable.
  const std::string* Data(const std::string& name);

  FileLayer& files_;
  std::filesystem::path fontsDir_;
  Log& log_;
  std::map<std::string, std::unique_ptr<std::string>> data_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace lk
