// What the platform tells the game about the app itself, beyond input: the window lost the player's focus
// (another window was chosen, the window was minimised), the app is going to the background (a phone
// switched apps), or the player asked to go back (Escape on the desktop, the phone's Back button). The
// window backend reports them between frames, on the main thread; listeners run at once, in the order they
// subscribed. Headless runs have the service too, so that tests and scripted runs can report them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace lk {

class Engine;

enum class AppEvent { FocusLost, Background, Back };

// "focus-lost", "background", "back": the words of the trace line ("app focus-lost").
std::string_view AppEventName(AppEvent event);

class AppLifecycle {
 public:
  using Listener = std::function<void(AppEvent)>;

  // Registers itself as the engine's AppLifecycle service for its lifetime.
  explicit AppLifecycle(Engine& engine);
  ~AppLifecycle();
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  // The listener is called for every later event while the returned token lives.
  [[nodiscard]] std::shared_ptr<void> Subscribe(Listener listener);
  // Traces the event and calls the live listeners. A listener that subscribes or drops its token while
  // being called takes effect from the next event.
  void Notify(AppEvent event);

 private:
  struct Entry {
    std::weak_ptr<void> token;
    Listener listener;
  };
  Engine& engine_;
  std::vector<Entry> entries_;
};

}  // namespace lk
