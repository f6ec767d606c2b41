// launch_preparation.cpp -- settings, render assets, sounds and fonts read on a worker.
#include "launch_preparation.h"

#include "platform/audio/clip_library.h"
#include "platform/core/frame_phases.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/font_library.h"
#include "platform/render/render_assets.h"

namespace gr::app {

namespace {

LaunchParts prepare(const std::string& contentDir, const std::string& dataDir) {
  LaunchParts parts;
  double since = wallMs();
  const auto done = [&parts, &since](const char* what) {
    const double now = wallMs();
    parts.costs.emplace_back(what, now - since);
    since = now;
  };
  parts.prefs = PrefsStore::open(dataDir, &parts.prefsWarning);
  done("saved settings");
  parts.assets = RenderAssets::forContent(contentDir);
  done("render assets");
  // As the audio subsystem opens them: each sound effect renders when first named.
  if (auto sounds = audio::ClipLibrary::open(contentDir, audio::SoundRendering::OnDemand))
    parts.sounds = std::move(sounds.value());
  done("sounds");
  parts.fonts = std::make_shared<FontLibrary>();
  parts.fonts->face(FontWeight::Regular);
  parts.fonts->face(FontWeight::Bold);
  done("fonts");
  return parts;
}

}  // namespace

LaunchPreparation::LaunchPreparation(const std::string& contentDir, const std::string& dataDir, bool alongside)
    : work_(std::async(alongside ? std::launch::async : std::launch::deferred, prepare, contentDir, dataDir)) {}

}  // namespace gr::app
