#include "platform/JsonText.h"

namespace lk {

namespace {

// Thrown from the parser's callback to stop at the first container that is nested too deep.
struct TooDeep {
  int depth;
};

}  // namespace

std::string Shortened(std::string_view text, std::size_t maxLength) {
  if (text.size() <= maxLength) return std::string(text);
  return std::string(text.substr(0, maxLength)) + "...";
}

bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error, const JsonKeySeen& onKey) {
  using nlohmann::json;
  const json::parser_callback_t callback = [&onKey](int depth, json::parse_event_t event, json& parsed) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth) {
      throw TooDeep{depth};
    }
    if (event == json::parse_event_t::key && onKey && parsed.is_string())
      onKey(depth, parsed.get<std::string>());
    return true;
  };
  try {
    out = json::parse(text, callback);
    return true;
  } catch (const TooDeep&) {
    error = "lists and objects nest more than " + std::to_string(kMaxJsonDepth) + " deep; not read";
  } catch (const json::exception& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the
    // bracketed id means nothing to a level designer, and the text it quotes may be huge.
    std::string what = e.what();
    if (!what.empty() && what.front() == '[') {
      const std::size_t close = what.find("] ");
      if (close != std::string::npos) what.erase(0, close + 2);
    }
    error = Shortened(what, 200);
  }
  out = json();
  return false;
}

}  // namespace lk
