// render_fields.h -- asset references that scene files set by name: a material, a
// sky (by name or index), a mesh and a particle effect.
//
// Each reads a JSON string (a sky also an index) and resolves it against the content
// folder's RenderAssets while the scene loads, so a misspelt name fails the load
// with the file, the JSON path and the names that do exist.
#pragma once

#include <string>

#include "platform/core/field_codec.h"
#include "platform/render/mesh_library.h"

namespace gr {

struct Material;
struct SkyMaterial;
struct ParticleTemplate;

struct MaterialRef {
  const Material* material = nullptr;
  explicit operator bool() const { return material != nullptr; }
};

// A sky material, as the game's sky arrays hold them.
struct SkyRef {
  const SkyMaterial* sky = nullptr;
  explicit operator bool() const { return sky != nullptr; }
};

struct MeshRef {
  std::string name;
  MeshId id = kNoMesh;
};

struct ParticleEffectRef {
  const ParticleTemplate* effect = nullptr;
  explicit operator bool() const { return effect != nullptr; }
};

template <>
struct FieldCodec<MaterialRef> {
  static void read(const nlohmann::json& j, MaterialRef& out, LoadContext& ctx);
  static void remap(MaterialRef&, const CloneMap&) {}
};
template <>
struct FieldCodec<SkyRef> {
  static void read(const nlohmann::json& j, SkyRef& out, LoadContext& ctx);
  static void remap(SkyRef&, const CloneMap&) {}
};
template <>
struct FieldCodec<MeshRef> {
  static void read(const nlohmann::json& j, MeshRef& out, LoadContext& ctx);
  static void remap(MeshRef&, const CloneMap&) {}
};
template <>
struct FieldCodec<ParticleEffectRef> {
  static void read(const nlohmann::json& j, ParticleEffectRef& out, LoadContext& ctx);
  static void remap(ParticleEffectRef&, const CloneMap&) {}
};

}  // namespace gr
