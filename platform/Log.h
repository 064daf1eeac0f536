// The platform log: plain diagnostic lines, sent to a sink that the app or a test chooses.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // A new log writes to standard error.
  Log();

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Keeps every line in memory (and still passes it to the sink); tests read them back.
  void SetCapture(bool on) { capture_ = on; }
  const std::vector<std::string>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  // True when a captured line contains the given text.
  bool Contains(std::string_view text) const;

 private:
  Sink sink_;
  bool capture_ = false;
  std::vector<std::string> captured_;
};

}  // namespace lk
