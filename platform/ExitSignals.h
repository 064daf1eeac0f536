// Turns SIGINT and SIGTERM into a request to stop that the frame loop polls, so that the app ends in
// an orderly way (and saves pending settings) instead of being cut off by the default handler.
#pragma once

namespace lk {

class ExitSignals {
 public:
  // Installs the handlers; they only record that a stop was asked for. False if the system refused.
  static bool Install();
  // True once SIGINT or SIGTERM has arrived since the last Reset.
  static bool Requested();
  static void Reset();
};

}  // namespace lk
