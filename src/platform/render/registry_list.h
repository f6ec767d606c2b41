// registry_list.h -- a list of render components in the order they were enabled, with
// constant-time add and remove, so a level of thousands of pieces loads and unloads in
// time proportional to its size.
//
// Each member keeps its index in the list (`registrySlot`). Removing leaves a hole that
// iteration skips; once the holes are half the list they are closed, the survivors
// keeping their order. A member copied from another (a cloned object) starts outside
// every list. Removing while iterating the list itself is not allowed (as with any
// vector); iterate a copy when a member may switch others off.
#pragma once

#include <cstddef>
#include <vector>

namespace gr {

struct RegistrySlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}  // a copy is in no list yet
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
  std::size_t index = kNone;
};

template <class T>
class RegistryList {
 public:
  class iterator {
   public:
    iterator(T* const* at, T* const* end) : at_(at), end_(end) { skipHoles(); }
    T* operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      skipHoles();
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }

   private:
    void skipHoles() {
      while (at_ != end_ && !*at_) ++at_;
    }
    T* const* at_;
    T* const* end_;
  };

  // Appends `c` unless it is in the list already.
  void add(T* c) {
    if (c->registrySlot.index != RegistrySlot::kNone) return;
    c->registrySlot.index = items_.size();
    items_.push_back(c);
  }
  // Takes `c` out; nothing happens when it is not in the list.
  void remove(T* c) {
    std::size_t& at = c->registrySlot.index;
    if (at == RegistrySlot::kNone || at >= items_.size() || items_[at] != c) return;
    items_[at] = nullptr;
    at = RegistrySlot::kNone;
    if (++holes_ * 2 > items_.size()) closeHoles();
  }

  iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
  std::size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  T* front() const { return *begin(); }  // the earliest enabled; the list must not be empty

 private:
  void closeHoles() {
    std::size_t kept = 0;
    for (T* c : items_)
      if (c) {
        c->registrySlot.index = kept;
        items_[kept++] = c;
      }
    items_.resize(kept);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::size_t holes_ = 0;
};

}  // namespace gr
