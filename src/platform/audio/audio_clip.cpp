// audio_clip.cpp -- reading clip names, levels and mixer groups from scene data.
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_engine.h"
#include "platform/core/engine.h"
#include "platform/core/json_document.h"

namespace gr {

// Turns JSON scene values into audio field values, and the lines after each ctx.fail rely on it
// not returning. A clip is cleared first, so a JSON null leaves it unnamed and false when tested.
// A level or group has no such default, and null fails the load.
void FieldCodec<AudioClip>::read(const nlohmann::json& j, AudioClip& out, LoadContext& ctx) {
  out = AudioClip{};
  if (j.is_null()) return;
  if (!j.is_string()) ctx.fail("expected a clip name, found " + jsonTypeName(j));
  out.name = j.get<std::string>();
  // When the library renders on demand, this lookup also queues the sound, so loading a scene
  // starts the work early.
  if (AudioEngine* audio = ctx.engine().subsystem<AudioEngine>()) {
    auto found = audio->library().find(out.name);
    if (!found) ctx.fail(found.error());
    out.asset = found.value();
  }
}

void FieldCodec<UnitLevel>::read(const nlohmann::json& j, UnitLevel& out, LoadContext& ctx) {
  const auto v = jsonFloat(j);
  if (!v) ctx.fail("expected a number from 0 to 1, found " + jsonExcerpt(j));
  // The assignment clamps, so 1.5 is stored as 1 instead of failing the load.
  out = *v;
}

void FieldCodec<audio::MixGroup, void>::read(const nlohmann::json& j, audio::MixGroup& out, LoadContext& ctx) {
  if (!j.is_string()) ctx.fail("expected \"music\" or \"sound\", found " + jsonTypeName(j));
  auto group = audio::mixGroupFromName(j.get<std::string>());
  if (!group) ctx.fail("expected \"music\" or \"sound\", found \"" + j.get<std::string>() + "\"");
  out = *group;
}

}  // namespace gr
