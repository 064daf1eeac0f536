/*
 * Runs the binary with its standard output and error on two pipes, gathers what it writes into one
 * ProcessResult, and reaps it. The constructor forks and keeps only the read ends. The pipes are
 * read in Pump alone, driven by WaitForErr and Wait, so a child that fills a pipe stalls until one
 * of them is called. A descriptor of -1 marks a closed pipe throughout. Wait comes last: it sets
 * reaped_, after which Signal and the destructor leave the process id alone.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace lanekeep::test {

namespace {

using Clock = std::chrono::steady_clock;

// Setting the descriptor to -1 makes a second close harmless and tells Pump that this stream is
// finished.
void ClosePipe(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The child's environment: ours, with XDG_DATA_HOME replaced when asked, and with no display, so that a
// run without --headless never opens a window on a developer's desktop and waits for it to be closed.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& dataHome) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    // The compared length takes in the "=", so a variable whose name merely starts the same way is
    // kept. Dropping the inherited entry leaves the one appended below as the only value.
    if (!dataHome.empty() && std::strncmp(*e, "XDG_DATA_HOME=", 14) == 0) continue;
    if (std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0) continue;
    env.emplace_back(*e);
  }
  if (!dataHome.empty()) env.push_back("XDG_DATA_HOME=" + dataHome.string());
  return env;
}

// The pointers lead into `strings`, which must outlive them unchanged; the closing null is how
// execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings)
    out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> ProcessResult::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& dataHome) {
  std::vector<std::string> argv = {LANEKEEP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = ChildEnvironment(dataHome);
  // Built before the fork, so the child has nothing left to allocate between fork and exec.
  std::vector<char*> argPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);
  int out[2];
  int err[2];
  // Close-on-exec removes the child's spare pipe ends; the copies dup2 makes do not carry the flag
  // and survive.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // If execve fails, _exit ends the copy of the test process without running its exit handlers,
  // and the parent sees status 127.
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execve(argPointers[0], argPointers.data(), envPointers.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The write ends were closed above because a copy held here would keep read from ever reporting
  // end of file.
  outFd_ = out[0];
  errFd_ = err[0];
}

ChildProcess::~ChildProcess() {
  // Reached when a failed assertion leaves a test before Wait; waitpid keeps the killed child from
  // staying a zombie.
  if (!reaped_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ClosePipe(outFd_);
  ClosePipe(errFd_);
}

bool ChildProcess::Pump(std::chrono::milliseconds timeout) {
  pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  if (outFd_ < 0 && errFd_ < 0) return false;
  // A timeout returns true: nothing came, but the pipes are still open.
  if (::poll(fds, 2, static_cast<int>(timeout.count())) <= 0) return true;
  int* pipes[2] = {&outFd_, &errFd_};
  std::string* sinks[2] = {&result_.out, &result_.err};
  for (int i = 0; i < 2; ++i) {
    // POLLHUP counts as ready because a closed, drained pipe may report it without POLLIN; the
    // read then returns 0 and the pipe is closed.
    if (*pipes[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    const ssize_t got = ::read(*pipes[i], buffer, sizeof buffer);
    if (got > 0) {
      sinks[i]->append(buffer, static_cast<std::size_t>(got));
    } else {
      ClosePipe(*pipes[i]);
    }
  }
  return outFd_ >= 0 || errFd_ >= 0;
}

bool ChildProcess::WaitForErr(std::string_view text, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (result_.err.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0 || !Pump(std::min(left, std::chrono::milliseconds(100)))) {
      return result_.err.find(text) != std::string::npos;
    }
  }
  return true;
}

void ChildProcess::Signal(int signal) {
  if (!reaped_) ::kill(pid_, signal);
}

void ChildProcess::CloseOut() {
  ClosePipe(outFd_);
}

ProcessResult ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end && Pump(std::chrono::milliseconds(100))) {
  }
  // A pipe still open here means the time ran out, since Pump returns false only when both are
  // closed.
  if (outFd_ >= 0 || errFd_ >= 0) {
    result_.timedOut = true;
    ::kill(pid_, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid_, &status, 0);
  reaped_ = true;
  if (WIFEXITED(status)) result_.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
  // Collects what a killed child had left in the pipes.
  while (Pump(std::chrono::milliseconds(0))) {
  }
  return result_;
}

std::vector<std::string> HeadlessGameArgs(const std::filesystem::path& data,
                                          const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--headless", "--assets", LANEKEEP_ASSETS_DIR, "--data-dir",
                                   data.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

ProcessResult RunLanekeep(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
  // Declared before the child, so it is destroyed after it and the folder outlives the process.
  TempDir dataHome;
  ChildProcess child(args, dataHome.Path());
  return child.Wait(timeout);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lanekeep-app-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace lanekeep::test
