#pragma once
// Events with subscribers called in subscription order. A raise works on the
// list as it stood when the raise began, so handlers may subscribe or
// unsubscribe (themselves or others) while it runs; changes count from the
// next raise on.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  // `owner` identifies the subscription for unsubscribe (usually `this`).
  void subscribe(const void* owner, Handler handler) {
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    next->push_back({owner, std::move(handler)});
    entries_ = std::move(next);
  }

  // Removes every handler this owner subscribed.
  void unsubscribe(const void* owner) {
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    std::erase_if(*next, [owner](const Entry& e) { return e.owner == owner; });
    entries_ = std::move(next);
  }

  void raise(Args... args) const {
    const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  size_t subscriberCount() const { return entries_->size(); }
  void clear() { entries_ = std::make_shared<const std::vector<Entry>>(); }

private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<const std::vector<Entry>>();
};

}  // namespace engine
