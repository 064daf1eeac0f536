/*
 * Starts the desktop's link handler as a child process and remembers its process id until the
 * child has been collected. Launch first collects the children that have ended, without waiting,
 * so they do not pile up as zombies; WaitForHandlers blocks for the rest. Where processes cannot
 * be spawned, Launch just logs an error and fails.
 */
#include "platform/services/DesktopLinkOpener.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define LANEKEEP_HAS_SPAWN 1
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace lk {

DesktopLinkOpener::DesktopLinkOpener(std::string configuredLink, Log& log, std::string program)
    : LinkOpener(std::move(configuredLink), log), program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
  CollectEnded();
}

std::string DesktopLinkOpener::DefaultProgram() {
#if defined(__APPLE__)
  return "open";
#else
  return "xdg-open";
#endif
}

#if defined(LANEKEEP_HAS_SPAWN)

bool DesktopLinkOpener::Launch(const std::string& url) {
  CollectEnded();
  std::vector<std::string> command = CommandFor(url);
  std::vector<char*> argv;
  // argv points into the strings of `command`, which must stay unchanged until the spawn returns.
  for (std::string& arg : command)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself instead of setting errno.
  if (error != 0) {
    GetLog().Error("link: cannot start " + program_ + ": " + std::strerror(error));
    return false;
  }
  running_.push_back(static_cast<int>(pid));
  GetLog().Info("link: opened " + url);
  return true;
}

void DesktopLinkOpener::CollectEnded() {
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](int pid) {
                                  int status = 0;
                                  // With WNOHANG, 0 means still running, so that id stays; an
                                  // ended child or a failed wait drops it.
                                  return waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != 0;
                                }),
                 running_.end());
}

int DesktopLinkOpener::WaitForHandlers() {
  int succeeded = 0;
  for (int pid : running_) {
    int status = 0;
    // Handlers already collected by a later Launch are not counted: of three started with one
    // collected, at most two are reported.
    if (waitpid(static_cast<pid_t>(pid), &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      ++succeeded;
  }
  running_.clear();
  return succeeded;
}

#else

bool DesktopLinkOpener::Launch(const std::string& url) {
  GetLog().Error("link: this platform cannot open " + url + " yet");
  return false;
}

void DesktopLinkOpener::CollectEnded() {}

int DesktopLinkOpener::WaitForHandlers() {
  return 0;
}

#endif

}  // namespace lk
