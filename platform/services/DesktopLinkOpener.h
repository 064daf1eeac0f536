// The link opener of desktop builds: starts the desktop's link handler (xdg-open, or open on macOS)
// with the link as its one argument — a direct program start, never a shell, so no character of the
// link can become a command.
#pragma once

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"

namespace lk {

class DesktopLinkOpener : public LinkOpener {
 public:
  // `program` is looked up on PATH unless it holds a slash.
  DesktopLinkOpener(std::string configuredLink, Log& log, std::string program = DefaultProgram());
  // Collects the handlers that have ended; one still running is left to finish on its own.
  ~DesktopLinkOpener() override;

  static std::string DefaultProgram();
  // The program and its arguments as they are started for a link: {program, url}.
  std::vector<std::string> CommandFor(const std::string& url) const { return {program_, url}; }
  // Waits until every handler started so far has ended (the orderly exit and tests); returns how many
  // of them exited with status 0.
  int WaitForHandlers();

 protected:
  bool Launch(const std::string& url) override;

 private:
  void CollectEnded();

  std::string program_;
  // Process ids of handlers not yet collected.
  std::vector<int> running_;
};

}  // namespace lk
