/*
 * Lets a link through to Launch if it has the form of a web link and equals the configured one.
 * The constructor checks the configured link once and remembers the verdict, so a bad one makes
 * Open refuse everything. Refusals are logged with control characters replaced.
 */
#include "platform/services/LinkOpener.h"

#include <cctype>

#include "platform/Log.h"

namespace lk {

namespace {

// `prefix` must be lower case, as only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A link as it may appear in a log line: control characters would let it forge further lines.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url)
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

}  // namespace

LinkOpener::LinkOpener(std::string configuredLink, Log& log)
    : configured_(std::move(configuredLink)), log_(log) {
  std::string why;
  configuredValid_ = IsWebLink(configured_, why);
  if (!configuredValid_) {
    log_.Error("link: the configured link \"" + Printable(configured_) + "\" " + why + "; no link will open");
  }
}

bool LinkOpener::IsWebLink(std::string_view url, std::string& why) {
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    why = "is not an http or https link";
    return false;
  }
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) {
      why = "holds a space or a control character";
      return false;
    }
  }
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') {
    why = "names no host";
    return false;
  }
  return true;
}

void LinkOpener::Refuse(std::string_view url, const std::string& why) {
  log_.Warning("link: refused \"" + Printable(url) + "\": " + why);
}

bool LinkOpener::Open(std::string_view url) {
  std::string why;
  if (!IsWebLink(url, why)) {
    Refuse(url, "it " + why);
    return false;
  }
  if (!configuredValid_ || url != configured_) {
    Refuse(url, "it is not the link configured for this build");
    return false;
  }
  return Launch(configured_);
}

}  // namespace lk
