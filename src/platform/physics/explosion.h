// explosion.h -- the push an explosion gives one body.
//
// Strength: `force` at the centre, falling linearly with the body's distance from the
// centre to zero at `radius` (nothing at or beyond it); with radius 0 (or less) the
// full force at any distance. Direction: from the centre lowered by
// `upwardsModifier` (subtracted from its y) to the body's centre of mass. A body
// exactly at the lowered centre gets no push.
#pragma once

#include "platform/core/math.h"

namespace gr {

Vec3 explosionForce(float force, Vec3 centre, float radius, float upwardsModifier, Vec3 bodyCentre);

}  // namespace gr
