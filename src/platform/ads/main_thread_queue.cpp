// main_thread_queue.cpp -- a mutex-guarded list swapped out whole on every drain.
#include "platform/ads/main_thread_queue.h"

namespace gr {

void MainThreadQueue::post(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(callback));
}

int MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& callback : batch) callback();
  return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace gr
