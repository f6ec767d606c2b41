// audio_clip.h -- a sound clip as components hold it: a field set by name.
//
// Scene files write a clip as its name ("Bump 2", "Virgo"); reading the field
// looks the name up in the audio engine's library and fails the load with the
// file, JSON path and name when there is no such clip. Without an audio engine
// (tests of game rules) the name is kept and the clip plays nothing.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/clip_asset.h"
#include "platform/audio/mixer.h"
#include "platform/core/field_codec.h"

namespace gr {

struct AudioClip {
  std::string name;
  audio::ClipHandle asset;  // null without an audio engine

  explicit operator bool() const { return !name.empty(); }
  // Known before the samples are rendered; 0 for an unresolved clip.
  double lengthSeconds() const { return asset ? asset->lengthSeconds() : 0.0; }
};

template <>
struct FieldCodec<AudioClip> {
  static void read(const nlohmann::json& j, AudioClip& out, LoadContext& ctx);
  static void remap(AudioClip&, const CloneMap&) {}
};

// A level between 0 and 1; every write is clamped into that range.
class UnitLevel {
 public:
  UnitLevel(float v = 1.0f) { *this = v; }  // NOLINT: reads and writes like a float
  UnitLevel& operator=(float v) {
    value_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    if (v != v) value_ = 0.0f;  // NaN
    return *this;
  }
  UnitLevel& operator+=(float d) { return *this = value_ + d; }
  UnitLevel& operator-=(float d) { return *this = value_ - d; }
  operator float() const { return value_; }  // NOLINT

 private:
  float value_ = 1.0f;
};

template <>
struct FieldCodec<UnitLevel> {
  static void read(const nlohmann::json& j, UnitLevel& out, LoadContext& ctx);
  static void remap(UnitLevel&, const CloneMap&) {}
};

// A mixer group written by name: "music" or "sound".
template <>
struct FieldCodec<audio::MixGroup, void> {
  static void read(const nlohmann::json& j, audio::MixGroup& out, LoadContext& ctx);
  static void remap(audio::MixGroup&, const CloneMap&) {}
};

}  // namespace gr
