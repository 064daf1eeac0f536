// Runs the built lanekeep binary as a child process for end-to-end tests: its standard output and error are
// collected, it can be sent signals while it runs, and it is killed if it overruns its time.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lanekeep::test {

struct ProcessResult {
  // The exit status, or -1 when the process ended by a signal (then `signal` says which).
  int exitCode = -1;
  int signal = 0;
  bool timedOut = false;
  std::string out;
  std::string err;

  // The lines of standard error, without their newlines.
  std::vector<std::string> ErrLines() const;
};

class ChildProcess {
 public:
  // Starts LANEKEEP_BINARY with `args`. The child's XDG_DATA_HOME points at `dataHome` when given, so that a
  // run without --data-dir never touches the real per-user data folder.
  explicit ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& dataHome = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Collects output until standard error holds `text`; false when the process ends or the time runs out
  // first.
  bool WaitForErr(std::string_view text, std::chrono::milliseconds timeout);
  void Signal(int signal);
  // Stops reading standard output, as a reader that went away would: the child's writes then fail.
  void CloseOut();
  // Collects the rest of the output and the exit status; a child still running after `timeout` is killed.
  ProcessResult Wait(std::chrono::milliseconds timeout);

 private:
  // Reads whatever is ready within `timeout`; false once both pipes are closed.
  bool Pump(std::chrono::milliseconds timeout);

  int pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  bool reaped_ = false;
  ProcessResult result_;
};

// The options of a headless run of the game's own assets on the data folder `data`, followed by `extra`.
std::vector<std::string> HeadlessGameArgs(const std::filesystem::path& data,
                                          const std::vector<std::string>& extra = {});

// Runs lanekeep to its end (at most `timeout`).
ProcessResult RunLanekeep(const std::vector<std::string>& args,
                          std::chrono::milliseconds timeout = std::chrono::seconds(60));

// A fresh folder under the system's temporary folder, removed with everything in it at the end of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view text);

}  // namespace lanekeep::test
