/*
 * Turns scripted-input text into entries and back. Parse cuts the text into lines, drops comments,
 * splits the rest into words and hands them to a LineReader, which fills one entry or gives a
 * reason for refusing it. Parse itself then checks what a single line cannot show: that the
 * starting size comes first and once, and that times do not run backwards. A bad line is reported
 * and skipped, so one pass collects the errors of the whole text.
 */
#include "platform/input/InputScript.h"

#include "platform/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/Format.h"

namespace lk {

namespace {

// Window sizes beyond this are taken for typing mistakes (pixels).
constexpr int kMaxScreenSide = 32768;

// The words are views into the line, so the text must outlive them. A carriage return counts as a
// blank, which lets files with Windows line ends parse.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
      ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// The whole word has to be the number: "12x" stops at the x and is refused, as is a value too
// large for T.
template <class T>
bool ParseNumber(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// from_chars accepts "inf" and "nan", which are no use as positions or times.
bool ParseFinite(std::string_view word, float& value) {
  return ParseNumber(word, value) && std::isfinite(value);
}

// Reads one line's words into an entry; false with the reason in `error`.
class LineReader {
 public:
  // Keeps references only; words, entry and error must outlive the reader. The words must not be
  // empty, since ReadWhen looks at the first one unchecked.
  LineReader(const std::vector<std::string_view>& words, InputScriptEntry& entry, std::string& error)
      : words_(words), entry_(entry), error_(error) {}

  bool Read() {
    if (!ReadWhen()) return false;
    if (words_.size() < 2) return Fail("expected down, move, up, screen or dt after the frame");
    const std::string_view what = words_[1];
    if (what == "screen") return ReadScreen(2);
    if (what == "dt") return ReadFrameTime();
    return ReadPointer();
  }

  // `at` is the index of the width: 1 for the starting size "screen W H", 2 for the timed "5
  // screen W H". The word count must match exactly, so trailing words are refused.
  bool ReadScreen(std::size_t at) {
    entry_.kind = InputScriptEntry::Kind::Screen;
    if (words_.size() != at + 2) return Fail("expected \"screen WIDTH HEIGHT\"");
    int w = 0;
    int h = 0;
    if (!ParseNumber(words_[at], w) || !ParseNumber(words_[at + 1], h) || w < 1 || h < 1 ||
        w > kMaxScreenSide || h > kMaxScreenSide) {
      return Fail("a window size is two whole numbers of pixels from 1 to " + std::to_string(kMaxScreenSide));
    }
    entry_.screen = {w, h};
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool ReadWhen() {
    const std::string_view when = words_[0];
    if (when.starts_with("t=")) {
      double t = 0.0;
      if (!ParseNumber(when.substr(2), t) || !std::isfinite(t) || t < 0.0)
        return Fail("\"" + std::string(when) + "\": expected t=SECONDS with seconds of 0 or more");
      // Frame 0 is the mark for an entry timed in seconds, which is why a written frame number of
      // 0 is refused below.
      entry_.frame = 0;
      entry_.time = t;
      return true;
    }
    std::uint64_t frame = 0;
    if (!ParseNumber(when, frame) || frame < 1)
      return Fail("\"" + std::string(when) + "\": expected a frame number from 1, or t=SECONDS");
    entry_.frame = frame;
    return true;
  }

  bool ReadFrameTime() {
    entry_.kind = InputScriptEntry::Kind::FrameTime;
    if (entry_.frame == 0) return Fail("a frame time belongs to a frame number, not to t=SECONDS");
    float dt = 0.0f;
    // The engine cuts a frame longer than its cap, so a longer recorded frame could not replay as it was;
    // it is refused, as --dt refuses it.
    if (words_.size() != 3 || !ParseFinite(words_[2], dt) || dt < 0.0f || dt > Time{}.maxDeltaTime)
      return Fail("expected \"FRAME dt SECONDS\" with seconds from 0 to 0.1");
    entry_.frameTime = dt;
    return true;
  }

  bool ReadPointer() {
    entry_.kind = InputScriptEntry::Kind::Pointer;
    const std::string_view action = words_[1];
    if (action == "down") {
      entry_.event.action = PointerAction::Down;
    } else if (action == "move") {
      entry_.event.action = PointerAction::Move;
    } else if (action == "up") {
      entry_.event.action = PointerAction::Up;
    } else {
      return Fail("\"" + std::string(action) + "\": expected down, move, up, screen or dt");
    }
    // The size is tested first, so that words 2 and 3 are read only when they exist.
    if (words_.size() < 4 || !ParseFinite(words_[2], entry_.event.position.x) ||
        !ParseFinite(words_[3], entry_.event.position.y)) {
      return Fail("expected the position as two numbers after \"" + std::string(action) + "\"");
    }
    return ReadOptions(4);
  }

  // The options may come in either order but once each: a second "world" or "touch" falls through
  // to the error. Negative touch ids are refused because -1 means the mouse.
  bool ReadOptions(std::size_t i) {
    bool touchSeen = false;
    while (i < words_.size()) {
      const std::string_view word = words_[i];
      if (word == "world" && !entry_.world) {
        entry_.world = true;
        ++i;
      } else if (word == "touch" && !touchSeen) {
        int id = -1;
        if (i + 1 >= words_.size() || !ParseNumber(words_[i + 1], id) || id < 0)
          return Fail("expected a touch id of 0 or more after \"touch\"");
        entry_.event.id = id;
        touchSeen = true;
        i += 2;
      } else {
        return Fail("\"" + std::string(word) + "\": expected \"touch ID\" or \"world\"");
      }
    }
    return true;
  }

  const std::vector<std::string_view>& words_;
  InputScriptEntry& entry_;
  std::string& error_;
};

std::string WhenText(const InputScriptEntry& entry) {
  return entry.frame > 0 ? std::to_string(entry.frame) : "t=" + FormatFloat(entry.time);
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& label,
                               std::vector<std::string>& errors) {
  InputScript script;
  std::uint64_t lastFrame = 0;
  double lastTime = 0.0;
  int lineNumber = 0;
  std::size_t start = 0;
  // The last line needs no newline: end becomes the text size, and start then moves one past it,
  // which ends the loop. After a final newline, one more empty line is read and skipped.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = Split(line);
    if (words.empty()) continue;

    InputScriptEntry entry;
    entry.line = lineNumber;
    std::string error;
    bool ok = false;
    // A first word of "screen" has no time before it, so it is the starting size and never becomes
    // an entry.
    if (words[0] == "screen") {
      ok = LineReader(words, entry, error).ReadScreen(1);
      if (ok && !script.entries.empty()) {
        ok = false;
        error = "a starting window size comes before every timed line";
      } else if (ok && script.initialScreen) {
        ok = false;
        error = "the starting window size is given twice";
      }
      if (ok) script.initialScreen = entry.screen;
    } else {
      ok = LineReader(words, entry, error).Read();
      // Frames and seconds are checked apart, since the two cannot be compared here: 5, t=1, 6 is
      // accepted, but a following 4 is refused. Equal times are allowed. InputReplay relies on
      // this order when it searches its frame times and takes due entries from the front.
      if (ok && entry.frame > 0 && entry.frame < lastFrame) {
        ok = false;
        error = "frame " + std::to_string(entry.frame) + " comes after frame " + std::to_string(lastFrame);
      } else if (ok && entry.frame == 0 && entry.time < lastTime) {
        ok = false;
        error = "t=" + FormatFloat(entry.time) + " comes after t=" + FormatFloat(lastTime);
      }
      if (ok) {
        // An entry timed in seconds has frame 0, and max keeps it from resetting the last frame.
        lastFrame = std::max(lastFrame, entry.frame);
        if (entry.frame == 0) lastTime = entry.time;
        script.entries.push_back(entry);
      }
    }
    if (!ok) errors.push_back(label + ":" + std::to_string(lineNumber) + ": " + error);
  }
  return script;
}

// Comments, blank lines and the original line numbers are not kept. The options are written in one
// fixed order, touch before world.
std::string InputScript::Text() const {
  std::ostringstream out;
  if (initialScreen) out << "screen " << initialScreen->x << ' ' << initialScreen->y << '\n';
  for (const InputScriptEntry& entry : entries) {
    out << WhenText(entry) << ' ';
    switch (entry.kind) {
      case InputScriptEntry::Kind::Screen:
        out << "screen " << entry.screen.x << ' ' << entry.screen.y;
        break;
      case InputScriptEntry::Kind::FrameTime:
        out << "dt " << FormatFloat32(entry.frameTime);
        break;
      case InputScriptEntry::Kind::Pointer:
        out << PointerActionName(entry.event.action) << ' ' << FormatFloat32(entry.event.position.x) << ' '
            << FormatFloat32(entry.event.position.y);
        if (entry.event.id >= 0) out << " touch " << entry.event.id;
        if (entry.world) out << " world";
        break;
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace lk
