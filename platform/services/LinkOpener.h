// Opens a web link in the system browser. Only the one link configured for the build opens, and only
// an http or https one: whatever a script or data asks for, nothing else reaches the system.
#pragma once

#include <string>
#include <string_view>

namespace lk {

class Log;

class LinkOpener {
 public:
  // `configuredLink` is the build's link (the developer's store page). A link that is not a plain
  // http(s) link is reported now and then nothing ever opens.
  LinkOpener(std::string configuredLink, Log& log);
  virtual ~LinkOpener() = default;
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Hands the link to the system when it is exactly the configured one; anything else is refused with
  // a log line. True when it was handed on.
  bool Open(std::string_view url);
  const std::string& ConfiguredLink() const { return configured_; }

  // True for "http://" or "https://" (scheme in any case) followed by a host, with no spaces or control
  // characters anywhere; otherwise false with the reason.
  static bool IsWebLink(std::string_view url, std::string& why);

 protected:
  // Passes a checked link on to the system; false (and a log line) when that failed.
  virtual bool Launch(const std::string& url) = 0;
  Log& GetLog() const { return log_; }

 private:
  void Refuse(std::string_view url, const std::string& why);

  std::string configured_;
  bool configuredValid_ = false;
  Log& log_;
};

}  // namespace lk
