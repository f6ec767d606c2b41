// shadow_caster_cache.cpp -- settling casters into the kept shadow map.
#include "platform/render/shadow_caster_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gr {

namespace {
// Mesh first, then the matrix's bits (a total order, NaN or not): the same caster
// sorts to the same place.
int compare(MeshId meshA, const Mat4& worldA, MeshId meshB, const Mat4& worldB) {
  if (meshA != meshB) return meshA < meshB ? -1 : 1;
  for (int i = 0; i < 16; ++i) {
    std::uint32_t a = 0, b = 0;
    std::memcpy(&a, &worldA[i / 4][i % 4], sizeof a);
    std::memcpy(&b, &worldB[i / 4][i % 4], sizeof b);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}
}  // namespace

void ShadowCasterCache::reset() {
  last_.clear();
  held_.clear();
  valid_ = false;
}

bool ShadowCasterCache::update(std::vector<ShadowCaster>& casters, const Mat4& box) {
  std::sort(casters.begin(), casters.end(),
            [](const ShadowCaster& a, const ShadowCaster& b) { return compare(a.mesh, a.world, b.mesh, b.world) < 0; });
  // How long each has kept its place: a walk along last frame's list, both sorted.
  scratch_.clear();
  std::size_t j = 0;
  for (const ShadowCaster& c : casters) {
    while (j < last_.size() && compare(last_[j].mesh, last_[j].world, c.mesh, c.world) < 0) ++j;
    const bool same = j < last_.size() && compare(last_[j].mesh, last_[j].world, c.mesh, c.world) == 0;
    scratch_.push_back({c.mesh, c.world, same ? last_[j++].stillFrames + 1 : 0});
  }
  last_.swap(scratch_);
  // Which the kept map holds; any held one not found has moved or gone.
  bool redraw = !valid_ || box != box_;
  std::size_t k = 0;
  for (ShadowCaster& c : casters) {
    while (k < held_.size() && compare(held_[k].mesh, held_[k].world, c.mesh, c.world) < 0) {
      redraw = true;
      ++k;
    }
    c.held = k < held_.size() && compare(held_[k].mesh, held_[k].world, c.mesh, c.world) == 0;
    if (!c.held) continue;
    ++k;
    if (!c.inBox) redraw = true;  // held, yet the map should not show it
  }
  if (k < held_.size()) redraw = true;
  for (std::size_t i = 0; i < casters.size() && !redraw; ++i)
    redraw = casters[i].inBox && !casters[i].held && last_[i].stillFrames >= kSettleFrames;
  if (redraw) {
    held_.clear();
    for (std::size_t i = 0; i < casters.size(); ++i) {
      ShadowCaster& c = casters[i];
      c.held = c.inBox && last_[i].stillFrames >= kSettleFrames;
      if (c.held) held_.push_back(last_[i]);
    }
    box_ = box;
    valid_ = true;
  }
  for (ShadowCaster& c : casters) c.moving = c.inBox && !c.held;
  return redraw;
}

}  // namespace gr
