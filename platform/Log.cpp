/*
 * Hands each diagnostic line to a replaceable sink and, while capture is on, also keeps a copy
 * that Contains can search.
 */
#include "platform/Log.h"

#include <cstdio>

namespace lk {

namespace {

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

Log::Log() {
  sink_ = [](LogLevel level, std::string_view line) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  };
}

void Log::Write(LogLevel level, std::string_view line) {
  // The captured copy carries the level prefix, while the sink gets the level separately.
  if (capture_) captured_.push_back(std::string(Prefix(level)) + std::string(line));
  if (sink_) sink_(level, line);
}

bool Log::Contains(std::string_view text) const {
  for (const auto& line : captured_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lk
