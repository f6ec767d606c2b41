// main_thread_queue.h -- callbacks handed over from any thread and run later on the
// main thread, in the order they were posted.
//
// Invariant: post() never runs the callback itself; drain() runs exactly the callbacks
// posted before it began (those a callback posts wait for the next drain), so an SDK
// answer never re-enters the game in the middle of the call that caused it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace gr {

class MainThreadQueue {
 public:
  void post(std::function<void()> callback);
  // Main thread only. Returns how many callbacks ran.
  int drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace gr
