// invoke_scheduler.cpp -- delayed and repeating calls by operation name.
#include "platform/core/invoke_scheduler.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace gr {

// Queues calls to a component's operations by name and makes them once game time reaches their due
// time. add() refuses a name the host's type lacks, step() makes the calls, and the cancel
// functions only mark entries. Marked entries stay in the list until step() erases them at its
// end, so the indices it works through never shift under a running call.
void InvokeScheduler::add(Component& host, const std::string& method, float delay, float rate) {
  const ComponentType* t = host.type();
  if (!t || !t->method(method)) {
    std::fprintf(stderr, "gemroll: %s has no operation \"%s\" to schedule\n", host.typeName().c_str(), method.c_str());
    return;
  }
  entries_.push_back(Entry{.host = host.weak_from_this(),
                           .hostRaw = &host,
                           .method = method,
                           .due = time_.time + std::max(0.0f, delay),
                           .rate = rate,
                           .order = nextOrder_++});
}

void InvokeScheduler::cancel(const Component& host) {
  for (auto& e : entries_)
    if (e.hostRaw == &host) e.cancelled = true;
}

void InvokeScheduler::cancel(const Component& host, const std::string& method) {
  for (auto& e : entries_)
    if (e.hostRaw == &host && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::isInvoking(const Component& host, const std::string& method) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // A one-shot call is marked cancelled before it runs, so an operation asking about itself gets
    // false unless it was scheduled again.
    return !e.cancelled && e.hostRaw == &host && e.method == method && !e.host.expired();
  });
}

void InvokeScheduler::step() {
  // Calls fall due in time order, ties in the order they were scheduled. A repeating
  // call runs at most once per frame.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].cancelled && entries_[i].due <= time_.time) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    if (entries_[a].due != entries_[b].due) return entries_[a].due < entries_[b].due;
    return entries_[a].order < entries_[b].order;
  });
  for (std::size_t idx : due) {
    if (entries_[idx].cancelled) continue;
    // The lock keeps the host alive until its call returns.
    std::shared_ptr<Component> host = entries_[idx].host.lock();
    if (!host || host->destroyed()) {
      entries_[idx].cancelled = true;
      continue;
    }
    const std::string method = entries_[idx].method;
    // Updated before the call, so the operation can cancel or reschedule itself. The next time
    // counts from the old due time, not from now: due 1.0 at rate 0.5, run at 1.2, is next due at
    // 1.5.
    if (entries_[idx].rate > 0.0f)
      entries_[idx].due += entries_[idx].rate;
    else
      entries_[idx].cancelled = true;
    if (const MethodInfo* m = host->type()->method(method)) m->call(*host, MethodArg{});
    // `entries_` may have grown during the call; indices stay valid.
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
}

}  // namespace gr
