// routine.cpp -- the routine type, its awaitables and the scheduler that runs them.
#include "platform/core/routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"

namespace gr {

// Nothing above a resumed routine handles its exceptions, so one that escapes ends the process
// here.
void Routine::promise_type::unhandled_exception() {
  std::fprintf(stderr, "gemroll: a timed routine threw an exception; routines must not throw\n");
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Clearing the source leaves one owner of the coroutine frame; otherwise both destructors
    // would destroy it.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Hands the child to the scheduler, which runs its first step before returning. True keeps the
// parent suspended until the child finishes; false lets it continue at once.
bool Routine::await_suspend(Handle parent) {
  parent.promise().scheduler->startChild(parent, std::move(*this));
  // A child that ended in its first step leaves the parent's wait cleared.
  return parent.promise().wait.kind == RoutineWait::Kind::Child;
}

void WaitAwaitable::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  const Time& t = p.scheduler->time();
  p.wait = wait;
  p.wait.setOnFrame = t.frameCount;
  // Turns the relative delay into a deadline on the matching clock: waiting 2 seconds at time 12.5
  // sets `until` to 14.5.
  if (wait.kind == RoutineWait::Kind::GameTime) p.wait.until = t.time + wait.until;
  if (wait.kind == RoutineWait::Kind::RealTime) p.wait.until = t.realtimeSinceStartup + wait.until;
}

WaitAwaitable waitSeconds(double s) {
  return {RoutineWait{.kind = RoutineWait::Kind::GameTime, .until = s}};
}
WaitAwaitable waitRealtime(double s) {
  return {RoutineWait{.kind = RoutineWait::Kind::RealTime, .until = s}};
}
WaitAwaitable nextFrame() {
  return {RoutineWait{.kind = RoutineWait::Kind::NextFrame}};
}
WaitAwaitable endOfFrame() {
  return {RoutineWait{.kind = RoutineWait::Kind::EndOfFrame}};
}
WaitAwaitable waitUntil(std::function<bool()> predicate) {
  return {RoutineWait{.kind = RoutineWait::Kind::Until, .predicate = std::move(predicate)}};
}

// ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineId RoutineScheduler::add(std::weak_ptr<Component> host, const Component* raw, Routine routine,
                                RoutineId parent) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->handle = routine.release();
  e->host = std::move(host);
  e->hostRaw = raw;
  e->parent = parent;
  // The promise needs its scheduler and id before the first resume, since an await in that first
  // step uses them.
  e->handle.promise().scheduler = this;
  e->handle.promise().id = e->id;
  // Entries are allocated separately, so this pointer survives the vector growing when the first
  // step starts more routines.
  Entry* raw_e = e.get();
  entries_.push_back(std::move(e));
  resume(*raw_e);  // the first step runs now
  return raw_e->id;
}

RoutineId RoutineScheduler::start(Component& host, Routine routine) {
  if (!routine.valid()) return 0;
  if (!host.isActiveAndEnabled()) return 0;  // an inactive host cannot run routines
  return add(host.weak_from_this(), &host, std::move(routine), 0);
}

RoutineId RoutineScheduler::startChild(Routine::Handle parent, Routine child) {
  Entry* p = find(parent.promise().id);
  if (!p) return 0;
  parent.promise().wait = RoutineWait{.kind = RoutineWait::Kind::Child};
  // The parent's wait must name the child before add() runs it, because a child that ends in its
  // first step is matched by this id in finish(). add() takes the same value from nextId_.
  const RoutineId id = nextId_;
  parent.promise().wait.child = id;
  add(p->host, p->hostRaw, std::move(child), p->id);
  return id;
}

RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) const {
  for (const auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void RoutineScheduler::resume(Entry& e) {
  if (e.dead || e.running) return;
  e.running = true;
  // Cleared before resuming, so that afterwards the wait describes only the await the routine has
  // just reached.
  e.handle.promise().wait = RoutineWait{};
  e.handle.resume();
  e.running = false;
  if (e.handle.done()) finish(e);
}

// Only marks the entry dead, leaving its coroutine frame for sweep(), then wakes the parent if it
// is waiting for exactly this child.
void RoutineScheduler::finish(Entry& e) {
  e.dead = true;
  if (!e.parent) return;
  Entry* p = find(e.parent);
  if (!p || p->dead) return;
  const RoutineWait& w = p->handle.promise().wait;
  if (w.kind != RoutineWait::Kind::Child || w.child != e.id) return;
  if (p->running) {
    // The child ended inside the parent's own await: the parent simply goes on.
    p->handle.promise().wait = RoutineWait{};
    return;
  }
  // The parent goes on immediately rather than next frame; if it ends too, its own parent is woken
  // the same way.
  resume(*p);
}

bool RoutineScheduler::due(const Entry& e, bool endOfFramePhase) const {
  const RoutineWait& w = e.handle.promise().wait;
  using K = RoutineWait::Kind;
  // This phase skips the frame check below, so a routine that begins an endOfFrame wait during
  // stepFrame can resume in the same frame.
  if (endOfFramePhase) return w.kind == K::EndOfFrame;
  // A wait begun in frame 10 is first considered in frame 11, even if its delay is zero or its
  // predicate already holds.
  if (w.setOnFrame >= time_.frameCount) return false;  // never in the frame it began waiting
  switch (w.kind) {
    case K::NextFrame:
      return true;
    case K::GameTime:
      return time_.time >= w.until;
    case K::RealTime:
      return time_.realtimeSinceStartup >= w.until;
    case K::Until:
      return !w.predicate || w.predicate();
    // A routine waiting for a child is never due by itself; finish() resumes it.
    default:
      return false;
  }
}

void RoutineScheduler::stepFrame() {
  // The count is fixed up front, so routines started during this pass are not stepped in it.
  // Indexing is used because adding entries can reallocate the vector and invalidate iterators.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    if (e.host.expired()) {
      e.dead = true;
      continue;
    }
    if (due(e, false)) resume(e);
  }
}

void RoutineScheduler::stepEndOfFrame() {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running || e.host.expired()) continue;
    if (due(e, true)) resume(e);
  }
}

void RoutineScheduler::stop(RoutineId id) {
  // The frame is not destroyed here, so a routine can stop itself while it is running.
  if (Entry* e = find(id)) e->dead = true;
}

void RoutineScheduler::stopAll(const Component& host) {
  for (auto& e : entries_)
    if (e->hostRaw == &host) e->dead = true;
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  const Entry* e = find(id);
  return e && !e->dead;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void RoutineScheduler::sweep() {
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) {
    // A dead entry that is still running is kept for a later sweep, since destroying a coroutine
    // that is not suspended is undefined behaviour.
    if (!e->dead || e->running) return false;
    e->handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace gr
