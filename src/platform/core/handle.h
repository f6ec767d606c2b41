// handle.h -- safe references between objects and components.
//
// A Handle never owns its target: the scene owns objects and objects own their
// components. Once the target has been destroyed (at the end of the frame in which
// destroy was asked for) every handle to it reads as null.
#pragma once

#include <cstddef>
#include <memory>

namespace gr {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& target) : target_(target) {}
  // From a live object or component (both are shared-from-this).
  Handle(T* raw) {
    if (raw) target_ = std::static_pointer_cast<T>(raw->shared_from_this());
  }
  template <class U>
  Handle(const Handle<U>& other) : target_(other.weak()) {}

  T* get() const {
    if (target_.expired()) return nullptr;
    return target_.lock().get();  // the owner keeps it alive beyond this call
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { target_.reset(); }

  const std::weak_ptr<T>& weak() const { return target_; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace gr
