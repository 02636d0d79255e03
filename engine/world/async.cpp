#include "engine/world/async.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

struct AsyncEvent {
  Value target;
  AsyncKind kind;
  Value payload;
};

struct AsyncQueue {
  std::mutex mutex;
  std::deque<AsyncEvent> events;
  Value current;  // async_load while a handler runs
};

AsyncQueue& queue() {
  static AsyncQueue* q = new AsyncQueue();  // lives as long as the program
  return *q;
}

class LoadGuard {
 public:
  explicit LoadGuard(const Value& v) : saved_(queue().current) { queue().current = v; }
  ~LoadGuard() { queue().current = saved_; }
  LoadGuard(const LoadGuard&) = delete;

 private:
  Value saved_;
};

}  // namespace

int async_event_number(AsyncKind kind) noexcept {
  switch (kind) {
    case AsyncKind::SaveLoad:
      return static_cast<int>(ev_async_save_load);
    case AsyncKind::Http:
      return static_cast<int>(ev_async_web);
    case AsyncKind::Dialog:
      return static_cast<int>(ev_async_dialog);
    case AsyncKind::System:
      return static_cast<int>(ev_async_system_event);
    case AsyncKind::Social:
      return static_cast<int>(ev_async_social);
    case AsyncKind::Steam:
      return static_cast<int>(ev_async_web_steam);
  }
  return -1;
}

void async_post(const Value& target, AsyncKind kind, Value payload) {
  if (!payload.is_undefined() && !payload.is_struct_value()) {
    runtime_error("async_post :: the event's data is not a struct");
  }
  AsyncQueue& q = queue();
  std::lock_guard lock(q.mutex);
  q.events.push_back(AsyncEvent{target, kind, std::move(payload)});
}

Value async_load() { return queue().current; }

size_t async_pending() {
  AsyncQueue& q = queue();
  std::lock_guard lock(q.mutex);
  return q.events.size();
}

namespace detail {

void async_deliver() {
  AsyncQueue& q = queue();
  std::deque<AsyncEvent> batch;
  {
    std::lock_guard lock(q.mutex);
    batch.swap(q.events);
  }
  std::vector<AsyncEvent> waiting;  // for deactivated targets
  // On an error the undelivered rest goes back to the front of the queue.
  struct Requeue {
    std::deque<AsyncEvent>& batch;
    std::vector<AsyncEvent>& waiting;
    ~Requeue() {
      if (batch.empty() && waiting.empty()) return;
      AsyncQueue& q = queue();
      std::lock_guard lock(q.mutex);
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) q.events.push_front(std::move(*it));
      for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        q.events.push_front(std::move(*it));
      }
    }
  } requeue{batch, waiting};
  while (!batch.empty()) {
    AsyncEvent ev = std::move(batch.front());
    batch.pop_front();
    Value data = ev.payload.is_undefined() ? struct_create() : ev.payload;
    int number = async_event_number(ev.kind);
    if (ev.target.number() == all && !ev.target.is_ref()) {
      LoadGuard g(data);
      perform_all(event_of(static_cast<int>(ev_other), number));
      continue;
    }
    Instance* inst = instance_get(ev.target);
    if (!inst || !inst->alive()) continue;
    if (!inst->active()) {
      waiting.push_back(std::move(ev));
      continue;
    }
    LoadGuard g(data);
    dispatch(*inst, event_of(static_cast<int>(ev_other), number));
  }
}

void async_reset() {
  AsyncQueue& q = queue();
  std::lock_guard lock(q.mutex);
  q.events.clear();
  q.current = Value();
}

}  // namespace detail

}  // namespace engine
