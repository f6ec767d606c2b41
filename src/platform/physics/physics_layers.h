// physics_layers.h -- the object layers the physics queries filter on.
//
// An object's layer is a number 0..31 (GameObject::layer); a layer mask has bit n set
// for layer n. Every layer collides with every other: layers only select what ray
// casts and overlap queries see. Ray casts skip the ignore-ray-cast layer by default.
#pragma once

namespace gr {

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerTransparentFX = 1;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr int kLayerWater = 4;
inline constexpr int kLayerUI = 5;

inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kLayerIgnoreRaycast);

// The mask holding only `layer` (0 for a layer outside 0..31).
inline constexpr int layerMask(int layer) {
  return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
}
inline constexpr bool layerInMask(int layer, int mask) {
  return (layerMask(layer) & mask) != 0;
}

// Whether a query sees trigger volumes: the physics-wide setting, or always, or never.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

}  // namespace gr
