// routine_scheduler.h -- runs the timed routines of all components.
//
// Each routine belongs to a host component. A routine is resumed only from the phase
// its wait belongs to (frame phase or end of frame), never in the frame in which it
// started waiting, and never while it is already running.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace gr {

class Component;
struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId start(Component& host, Routine routine);
  RoutineId startChild(Routine::Handle parent, Routine child);
  void stop(RoutineId id);
  void stopAll(const Component& host);
  bool isRunning(RoutineId id) const;
  std::size_t count() const;

  void stepFrame();       // next-frame, time and predicate waits
  void stepEndOfFrame();  // end-of-frame waits
  void sweep();           // frees finished and stopped routines

  const Time& time() const { return time_; }

 private:
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    std::weak_ptr<Component> host;
    const Component* hostRaw = nullptr;
    RoutineId parent = 0;
    bool dead = false;
    bool running = false;
  };
  Entry* find(RoutineId id);
  const Entry* find(RoutineId id) const;
  RoutineId add(std::weak_ptr<Component> host, const Component* raw, Routine routine, RoutineId parent);
  void resume(Entry& e);
  bool due(const Entry& e, bool endOfFramePhase) const;
  void finish(Entry& e);

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace gr
