// steps.cpp -- laying a staircase's steps between its two ends.
#include "level/steps.h"

#include <algorithm>
#include <cmath>

#include "level/piece_fault.h"
#include "level/slab.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

namespace {
constexpr float kDegrees = 57.2957795f;
constexpr float kShortest = 1e-3f;  // a run or rise shorter than this is none
}  // namespace

int Steps::stepCount() const {
  if (count > 0) return count;
  // Written as a negated test so that a NaN rise ends here too, and nothing is divided by a rise
  // near zero.
  if (!(rise > kShortest)) return 1;
  // Rounds to the nearest whole number: a height of 2 at rise 0.3 is 6.67, so 7 steps of about
  // 0.286 each. The floor of 1 serves a rise more than twice the height.
  return std::max(1, int(std::lround((to.y - from.y) / rise)));
}

void Steps::awake() {
  gr::Transform& t = transform();
  if (t.find("Step 1")) return;        // a copy of a laid staircase brings its steps along
  t.setLocalPosition(gr::Vec3(0.0f));  // the ends are in the parent's space
  t.setLocalRotation(gr::identityQuat());
  t.setLocalScale(gr::Vec3(1.0f));
  const gr::Vec3 run(to.x - from.x, 0.0f, to.z - from.z);
  const float length = glm::length(run);
  if (length < kShortest) return reportPieceFault(*this, "the steps have no run: \"to\" is straight above \"from\"");
  if (to.y - from.y < kShortest)
    return reportPieceFault(*this, "the steps' head (\"to\") must be above their foot (\"from\")");
  const int n = stepCount();
  const gr::Vec3 along = run / length;
  const float tread = length / float(n);
  // Taken from the real height and not from `rise`, so the last step's top meets `to` exactly.
  const float stepRise = (to.y - from.y) / float(n);
  const float yaw = std::atan2(along.x, along.z) * kDegrees;
  for (int i = 1; i <= n; ++i) {
    gr::GameObject* o = engine().instantiate(step, t.position(), t.rotation(), &t);
    Slab* slab = o ? o->getComponent<Slab>() : nullptr;
    if (!slab) return reportPieceFault(*this, "the step template \"" + step.name + "\" makes no slab");
    o->setName("Step " + std::to_string(i));
    const float top = stepRise * float(i);
    // Set before placeTop, which reads it. The block runs from the step's top down to `thickness`
    // below the foot: with 4 steps over a height of 2 and thickness 1, step 3 has its top at 1.5
    // and is 2.5 tall.
    slab->size = {width, top + thickness, tread};
    slab->trim = trim;
    slab->trimDrop = trimDrop;
    if (!material.empty()) slab->material = material;
    if (!trimMaterial.empty()) slab->trimMaterial = trimMaterial;
    // The half step back gives the tread's centre: with a tread of 1, step 1 is centred 0.5 along
    // and covers 0 to 1, and step 2 starts where it ends.
    slab->placeTop(from + along * (tread * (float(i) - 0.5f)) + gr::Vec3(0.0f, top, 0.0f), yaw);
  }
}

}  // namespace game
