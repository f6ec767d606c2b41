// shadow_caster_cache.h -- which shadow casters a kept shadow map holds, and which are
// drawn over a copy of it each frame.
//
// Most casters stand still: the map of those is drawn once and kept while the light's
// box stays the same; the ones that move (the ball, spinning gems, moving blocks) are
// drawn each frame over a copy of it. A caster is known only by its mesh and world
// matrix: one that keeps both for kSettleFrames frames running has settled.
// Invariant: after update(), the kept map must show exactly the held casters in the
// box given; every caster in the box is either held or moving, never both.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_library.h"

namespace gr {

struct ShadowCaster {
  MeshId mesh = kNoMesh;
  Mat4 world{1.0f};
  bool inBox = false;  // within the light's box (drawn into the map at all)
  // Set by update():
  bool held = false;    // in the kept map
  bool moving = false;  // in the box, not held: drawn over the kept map this frame
};

class ShadowCasterCache {
 public:
  static constexpr int kSettleFrames = 8;

  // Takes this frame's casters (every one that may cast, in the box or not; sorted in
  // place), marks each held or moving, and says whether the kept map must be drawn
  // again first: a new box, a held caster moved or went, or one settled that it lacks.
  bool update(std::vector<ShadowCaster>& casters, const Mat4& box);
  // Forgets everything (new scenes: meshes and matrices may repeat with other meaning).
  void reset();

 private:
  struct Seen {
    MeshId mesh;
    Mat4 world;
    int stillFrames;
  };
  std::vector<Seen> last_;     // last frame's casters, in caster order
  std::vector<Seen> held_;     // what the kept map holds, in caster order
  std::vector<Seen> scratch_;  // this frame's, swapped into last_
  Mat4 box_{0.0f};
  bool valid_ = false;
};

}  // namespace gr
