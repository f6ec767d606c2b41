// physics_material.h -- the surface of a collider: friction and bounciness, and how
// two surfaces that touch combine their values.
//
// When the two colliders of a contact ask for different combine modes, the stronger
// one wins, in the order Average < Minimum < Multiply < Maximum. Bullet knows one
// friction coefficient, so `dynamicFriction` is the one used; `staticFriction` is kept
// for scene data but does not change the simulation. Bounces below 2 m/s of closing
// speed do not bounce, so resting bodies do not jitter.
//
// Scene data: "material": {"dynamicFriction": 0.2, "staticFriction": 0.2,
//   "bounciness": 0.8, "frictionCombine": "minimum", "bounceCombine": "maximum"}
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

namespace gr {

enum class CombineMode { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;  // 0 = no bounce, 1 = no energy lost
  CombineMode frictionCombine = CombineMode::Average;
  CombineMode bounceCombine = CombineMode::Average;

  bool operator==(const PhysicsMaterial&) const = default;
};

// The value two touching surfaces share.
float combineMaterialValues(float a, CombineMode modeA, float b, CombineMode modeB);

template <>
struct FieldCodec<PhysicsMaterial> {
  static void read(const nlohmann::json& j, PhysicsMaterial& out, LoadContext& ctx);
  static void remap(PhysicsMaterial&, const CloneMap&) {}
};

}  // namespace gr
