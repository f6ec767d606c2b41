// device_bindings.h -- the registry names the engine's default bindings feed.
//
// Which keys and pad buttons feed them lives in the engine's ActionBindings table
// (platform/core/action_bindings.h), which players may change.
#pragma once

namespace gr::bindings {

inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kFire1 = "Fire1";

}  // namespace gr::bindings
