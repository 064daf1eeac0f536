// One event of an ad (loaded, failed, closed ...): the handlers the game subscribed, called in the order
// they were added. The SDK raises events on the main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lk {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id that Unsubscribe takes. A script that subscribes should unsubscribe before it is
  // destroyed.
  int Subscribe(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { handlers_.clear(); }
  int HandlerCount() const { return static_cast<int>(handlers_.size()); }

  // Calls every handler subscribed when the event was raised; a handler may subscribe or unsubscribe
  // others meanwhile.
  void Raise(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers)
      handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace lk
