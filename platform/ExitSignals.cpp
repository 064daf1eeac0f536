#include "platform/ExitSignals.h"

#include <csignal>

namespace lk {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Runs inside the signal: setting the flag is all that is safe to do here.
extern "C" void OnExitSignal(int) {
  stopRequested = 1;
}

bool InstallFor(int signalNumber) {
  struct sigaction action = {};
  action.sa_handler = OnExitSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume, so a signal between frames disturbs no file or socket call.
  action.sa_flags = SA_RESTART;
  return sigaction(signalNumber, &action, nullptr) == 0;
}

}  // namespace

bool ExitSignals::Install() {
  const bool interrupt = InstallFor(SIGINT);
  const bool terminate = InstallFor(SIGTERM);
  return interrupt && terminate;
}

bool ExitSignals::Requested() {
  return stopRequested != 0;
}

void ExitSignals::Reset() {
  stopRequested = 0;
}

}  // namespace lk
