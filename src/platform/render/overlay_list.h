// overlay_list.h -- the ordered callbacks that draw the 2D layer over the 3D scene.
//
// The UI (and anything else that draws in screen space) adds a callback once; every
// rendered frame the renderer calls them in ascending order (equal orders in the
// order added) with a fresh Canvas2D and the drawable size in pixels. Callbacks are
// not called in headless runs, where nothing is drawn.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace gr {

class Canvas2D;

using OverlayDraw = std::function<void(Canvas2D& canvas, int width, int height)>;
using OverlayId = int;

class OverlayList {
 public:
  OverlayId add(int order, OverlayDraw draw) {
    const OverlayId id = nextId_++;
    auto at = entries_.begin();
    while (at != entries_.end() && (*at)->order <= order) ++at;
    entries_.insert(at, std::make_shared<const Entry>(Entry{id, order, std::move(draw)}));
    return id;
  }
  void remove(OverlayId id) {
    std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
  }
  bool empty() const { return entries_.empty(); }
  void drawAll(Canvas2D& canvas, int width, int height) const {
    // A callback may add or remove overlays while drawing: it draws from a copy of
    // the list (shared entries, into a list kept for the next frame, so nothing is
    // allocated once the list has its size).
    drawing_.assign(entries_.begin(), entries_.end());
    for (const auto& e : drawing_) e->draw(canvas, width, height);
    drawing_.clear();
  }

 private:
  struct Entry {
    OverlayId id;
    int order;
    OverlayDraw draw;
  };
  std::vector<std::shared_ptr<const Entry>> entries_;
  mutable std::vector<std::shared_ptr<const Entry>> drawing_;
  OverlayId nextId_ = 1;
};

}  // namespace gr
