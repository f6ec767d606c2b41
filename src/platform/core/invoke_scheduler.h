// invoke_scheduler.h -- operations called by name after a delay or repeatedly, on
// game time ("Move", "CheckHorizontal", "rotate", "DetectPlanes").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gr {

class Component;
struct Time;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Time& time) : time_(time) {}

  void add(Component& host, const std::string& method, float delay, float rate);  // rate < 0: once
  void cancel(const Component& host);
  void cancel(const Component& host, const std::string& method);
  bool isInvoking(const Component& host, const std::string& method) const;
  void step();  // runs every call that is due, in the order they fall due
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Component> host;
    const Component* hostRaw;
    std::string method;
    double due;
    float rate;
    std::uint64_t order;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace gr
