// camera_shake.cpp -- shake envelopes, smooth noise and the apply-and-restore of the
// camera offset.
#include "platform/anim/camera_shake.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace gr {

namespace {

// Keeps a list of running shakes and, each late update, turns their sum into one offset and roll
// on the camera. The Shake and StartShaking calls only add entries; lateUpdate first takes back
// the previous frame's offset, then ages the shakes, sums them, drops finished ones and applies
// the new total. What was applied, to which object and at which transform version is remembered,
// so that restore can undo it. Presets come from the component's own list first, then from this
// table.
const ShakePreset kBuiltIn[] = {
    {"Bump", 0.12f, 22.0f, 0.25f, 0.0f},
    {"Explosion", 0.55f, 24.0f, 0.8f, 2.5f},
    {"Rumble", 0.06f, 14.0f, 1.0f, 0.0f},
    {"Earthquake", 0.2f, 9.0f, 3.0f, 1.0f},
};

// Smooth zero-mean wandering in -1..1: three sines at unrelated rates.
float wander(float t, float seed) {
  // The weights add up to 1, which bounds the result to -1..1. The first sine makes one full cycle
  // per unit of t.
  return 0.5f * std::sin(t * 6.2832f + seed) + 0.3f * std::sin(t * 10.81f + seed * 1.7f) +
         0.2f * std::sin(t * 17.53f + seed * 2.9f);
}

}  // namespace

// Keys left out of the JSON leave the matching members of `out` as they were.
void FieldCodec<ShakePreset>::read(const nlohmann::json& j, ShakePreset& out, LoadContext& ctx) {
  if (!j.is_object())
    ctx.fail("expected {\"name\", \"amplitude\", \"frequency\", \"duration\"}, found " + jsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathPart part(ctx, it.key());
    const std::string& k = it.key();
    if (k == "name")
      FieldCodec<std::string>::read(it.value(), out.name, ctx);
    else if (k == "amplitude")
      FieldCodec<float>::read(it.value(), out.amplitude, ctx);
    else if (k == "frequency")
      FieldCodec<float>::read(it.value(), out.frequency, ctx);
    else if (k == "duration")
      FieldCodec<float>::read(it.value(), out.duration, ctx);
    else if (k == "roll")
      FieldCodec<float>::read(it.value(), out.roll, ctx);
    else
      ctx.fail("unknown key (name, amplitude, frequency, duration, roll)");
  }
  if (out.name.empty()) ctx.fail("a shake preset needs a \"name\"");
}

// The match is exact, and the pointer refers to a static table, so the caller does not own it.
// Null means there is no such preset.
const ShakePreset* builtInShakePreset(const std::string& name) {
  for (const auto& p : kBuiltIn)
    if (p.name == name) return &p;
  return nullptr;
}

// The component's own presets win over a built-in of the same name. When nothing matches, `out`
// stays untouched, and chosen() depends on that.
bool CameraShake::findPreset(const std::string& name, ShakePreset& out) const {
  for (const auto& p : presets)
    if (p.name == name) {
      out = p;
      return true;
    }
  if (const ShakePreset* p = builtInShakePreset(name)) {
    out = *p;
    return true;
  }
  return false;
}

// Starts from the component's fields and lets a named preset replace them all; an unknown name
// prints a message and the fields are used. The result is a copy, so later edits do not alter a
// running shake.
ShakePreset CameraShake::chosen() const {
  ShakePreset p{"", amplitude, frequency, duration, roll};
  if (!preset.empty() && !findPreset(preset, p))
    std::fprintf(stderr, "gemroll: camera shake on \"%s\": no preset \"%s\"\n", gameObject().name().c_str(),
                 preset.c_str());
  return p;
}

void CameraShake::start() {
  if (continuous) StartShaking();
}

void CameraShake::Shake() {
  // Shakes add up rather than replace each other. Stepping the seed (1.37, 2.74, ...) gives each
  // its own path, yet the same sequence on every run.
  active_.push_back({chosen(), 0.0f, false, seedCounter_ += 1.37f});
}

void CameraShake::ShakeWith(const std::string& name) {
  ShakePreset p;
  if (!findPreset(name, p)) {
    std::fprintf(stderr, "gemroll: camera shake on \"%s\": no preset \"%s\"\n", gameObject().name().c_str(),
                 name.c_str());
    return;
  }
  active_.push_back({p, 0.0f, false, seedCounter_ += 1.37f});
}

// Keeps at most one endless entry, so repeated calls do not increase the strength.
void CameraShake::StartShaking() {
  for (const auto& a : active_)
    if (a.endless) return;
  active_.push_back({chosen(), 0.0f, true, seedCounter_ += 1.37f});
}

// Single shakes still run out by themselves. The offset already on the camera goes at the next
// lateUpdate.
void CameraShake::StopShaking() {
  std::erase_if(active_, [](const Active& a) { return a.endless; });
}

bool CameraShake::isShaking() const {
  return !active_.empty();
}

GameObject* CameraShake::camera() {
  if (GameObject* t = target.get()) return t;
  if (Camera* own = getComponentInChildren<Camera>()) return &own->gameObject();
  if (Camera* main = Camera::main(engine())) return &main->gameObject();
  return engine().findWithTag("MainCamera");
}

// Clears its record at the end, so a second call in a row does nothing.
void CameraShake::restore() {
  GameObject* o = applyTo_.get();
  if (o && (applied_ != Vec3(0.0f) || appliedRoll_ != 0.0f)) {
    Transform& t = o->transform();
    // Only take the offset back if nobody moved the camera since it was applied.
    if (t.version() == writtenVersion_) {
      t.setLocalPosition(t.localPosition() - applied_);
      // Rolling by the opposite angle on the same side of the product cancels the roll that
      // lateUpdate multiplied in.
      if (appliedRoll_ != 0.0f) t.setLocalRotation(t.localRotation() * angleAxis(-appliedRoll_, {0, 0, 1}));
    }
  }
  applied_ = Vec3(0.0f);
  appliedRoll_ = 0.0f;
  applyTo_.reset();
}

void CameraShake::lateUpdate() {
  // With no shakes left, one more pass is still needed while an offset is applied, or the camera
  // would stay displaced.
  if (active_.empty() && !applyTo_) return;
  // Must come before the new offset is added, or the offsets would pile up from frame to frame.
  restore();
  const float dt = unscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  Vec3 offset(0.0f);
  float rollDeg = 0.0f;
  for (Active& a : active_) {
    a.age += dt;
    // Single shakes fade with the square of the time left: "Explosion" at age 0.2 of 0.8 has
    // strength 0.75 * 0.75 = 0.5625, so its amplitude is about 0.31. The 1e-3 floor avoids
    // dividing by zero.
    const float life = a.endless ? 0.0f : clamp01(a.age / std::max(a.preset.duration, 1e-3f));
    const float strength = a.endless ? 1.0f : (1.0f - life) * (1.0f - life);
    const float t = a.age * a.preset.frequency * 0.25f;
    // The seed shifts give each axis its own path; z moves at 0.3 of the strength.
    offset += a.preset.amplitude * strength *
              Vec3(wander(t, a.seed), wander(t, a.seed + 11.3f), wander(t, a.seed + 23.9f) * 0.3f);
    rollDeg += a.preset.roll * strength * wander(t, a.seed + 5.1f);
  }
  std::erase_if(active_, [](const Active& a) { return !a.endless && a.age >= a.preset.duration; });
  // Looked up anew for each frame that has shakes; without a camera they still age.
  GameObject* cam = active_.empty() ? nullptr : camera();
  if (!cam) return;
  Transform& ct = cam->transform();
  ct.setLocalPosition(ct.localPosition() + offset);
  if (rollDeg != 0.0f) ct.setLocalRotation(ct.localRotation() * angleAxis(rollDeg, {0, 0, 1}));
  applyTo_ = Handle<GameObject>(cam);
  applied_ = offset;
  appliedRoll_ = rollDeg;
  // Read after both writes. An earlier value would make the component's own change look like
  // someone else's, and restore would leave the offset in place.
  writtenVersion_ = ct.version();
}

// Puts the camera back at once and drops all shakes, the endless one included.
void CameraShake::onDisable() {
  restore();
  active_.clear();
}

}  // namespace gr
