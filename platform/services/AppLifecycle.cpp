/*
 * Passes app events on to subscribers. The list holds just a weak reference to each token, so
 * dropping the token is the whole unsubscription, and Notify sweeps out the expired entries.
 */
#include "platform/services/AppLifecycle.h"

#include <string>

#include "platform/Engine.h"

namespace lk {

std::string_view AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost:
      return "focus-lost";
    case AppEvent::Background:
      return "background";
    case AppEvent::Back:
      return "back";
  }
  return "unknown";
}

AppLifecycle::AppLifecycle(Engine& engine) : engine_(engine) {
  engine_.SetService(this);
}

AppLifecycle::~AppLifecycle() {
  // Another instance may have taken the service slot since; its registration is left alone.
  if (engine_.GetService<AppLifecycle>() == this) engine_.SetService<AppLifecycle>(nullptr);
}

std::shared_ptr<void> AppLifecycle::Subscribe(Listener listener) {
  auto token = std::make_shared<int>(0);
  entries_.push_back({token, std::move(listener)});
  return token;
}

void AppLifecycle::Notify(AppEvent event) {
  if (engine_.Tracing()) engine_.Trace("app " + std::string(AppEventName(event)));
  std::erase_if(entries_, [](const Entry& e) { return e.token.expired(); });
  // A copy: listeners may subscribe or leave while they are called.
  const std::vector<Entry> now = entries_;
  for (const Entry& entry : now) {
    // Checked again because an earlier listener in this round may have dropped this one's token.
    if (!entry.token.expired()) entry.listener(event);
  }
}

}  // namespace lk
