// Parsing the game's JSON data files with limits: nesting beyond kMaxJsonDepth is refused while parsing
// (so no later walk over the value can run out of stack), and a parse error quotes at most a short part
// of the text it stopped at.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lk {

// How deep lists and objects may nest in any data file. The game's own files nest at most 15 deep.
inline constexpr int kMaxJsonDepth = 100;
// The most of a value or of a parse error that a message quotes.
inline constexpr std::size_t kMaxQuotedLength = 60;

// Called for every key of every object, with the object's depth (1 for the keys of the top object).
using JsonKeySeen = std::function<void(int depth, const std::string& key)>;

// Parses JSON text; on failure returns false with "parse error at line L, column C: ..." or "nested more
// than 100 deep at ..." in `error`.
bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error,
               const JsonKeySeen& onKey = {});

// `text` as a message shows it: at most kMaxQuotedLength characters, then "...".
std::string Shortened(std::string_view text, std::size_t maxLength = kMaxQuotedLength);

}  // namespace lk
