// modules.cpp -- the game's folders, wired into one engine.
//
// Subsystems are added in frame order: the window pumps platform events first, the UI
// takes pointer events before the input registry latches what the game reads, physics
// steps, the ads and game services deliver their callbacks, and audio hands the frame's
// sounds to the mixer last.
#include "modules.h"

#include <cstdio>

#include "autopilot/autopilot_route.h"
#include "level/level_components.h"
#include "menus/focus_pause.h"
#include "menus/menu_scene_registration.h"
#include "menus/menus_components.h"
#include "objects/objects_components.h"
#include "platform/ads/ads_subsystem.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_command.h"
#include "platform/core/engine.h"
#include "platform/gameservices/game_services_subsystem.h"
#include "platform/input/input_components.h"
#include "platform/physics/collision_meshes.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_subsystem.h"
#include "platform/ui/ui_components.h"
#include "presentation/presentation_components.h"
#include "services/services_components.h"
#include "services/services_setup.h"
#include "startup_timeline.h"
#include "vocabulary/register_vocabulary_components.h"

namespace gr::app {

// Registers the component types of the engine and game folders, and fills an engine with the
// subsystems that run them. Registration takes no engine, and the level tool does it once before
// opening its first one. addSubsystems then checks the render assets, creates the renderer from
// the options, and adds UI, input, physics, ads, services and audio after it. The first step that
// fails prints its message and returns an exit code, leaving the engine with the subsystems added
// so far, so a caller must not run it after a nonzero result.
void registerAllComponents() {
  registerPhysicsComponents();
  registerRenderComponents();
  registerAudioComponents();
  registerInputComponents();
  registerUiComponents();
  registerAnimComponents();
  game::registerVocabularyComponents();
  game::registerLevelComponents();
  game::registerObjectsComponents();
  game::registerPresentationComponents();
  game::registerMenusComponents();
  game::registerMenuSceneComponents();
  game::registerServicesComponents();
  game::registerAutopilotComponents();
}

int runSoundSubcommand(const std::vector<std::string>& args, const std::string& contentDir) {
  return audio::runSoundCommand(args, contentDir);
}

namespace {
// Mesh colliders take their shape from the renderer's named meshes.
void shareMeshesWithPhysics() {
  // Physics asks by mesh name and gets a plain copy of the shape; an unknown name gives nullopt.
  setCollisionMeshSource([](const std::string& name) -> std::optional<CollisionMesh> {
    // Static, so the library is made on the first lookup, shared by later ones, and stays alive
    // for the rest of the program.
    static MeshLibrary library;
    const MeshId id = library.find(name);
    if (id == kNoMesh) return std::nullopt;
    const MeshData& m = library.data(id);
    CollisionMesh c;
    c.vertices.reserve(m.vertices.size());
    // Only positions are kept, and in their original order, because the indices copied below refer
    // to vertices by place: index 7 must still mean the eighth vertex.
    for (const auto& v : m.vertices) c.vertices.push_back(v.position);
    c.indices.assign(m.indices.begin(), m.indices.end());
    return c;
  });
}

// Bad content is bad input (exit 2); a missing window or GL is an internal failure (1).
constexpr int kBadContent = 2;
constexpr int kInternal = 1;

// Returns the code it was given, so a caller can report and leave in one statement.
int fail(const std::string& what, int code = kBadContent) {
  std::fprintf(stderr, "gemroll: %s\n", what.c_str());
  return code;
}
}  // namespace

RenderConfig renderConfigFor(const Options& options, const std::string& contentDir, bool headless) {
  RenderConfig rc;
  rc.window.width = options.width;
  rc.window.height = options.height;
  rc.window.fullscreen = options.fullscreen;
  // A screenshot path decides both this and vsync: with one, the window is hidden and frames do
  // not wait for the display; without one, it is visible and synced.
  rc.window.hidden = !options.screenshot.empty();
  rc.window.vsync = options.screenshot.empty();
  // Comes from the parameter, not from the options; addSubsystems passes the engine's own setting,
  // so renderer and engine agree.
  rc.headless = headless;
  rc.screenshotPath = options.screenshot;
  rc.contentDir = contentDir;
  return rc;
}

int addSubsystems(Engine& engine, const Options& options, Prepared prepared) {
  // Null when no timeline service was set, as in the level tools; marks and parts are then
  // skipped.
  StartupTimeline* timeline = engine.service<StartupTimeline>();
  const auto mark = [timeline](const char* phase) {
    if (timeline) timeline->mark(phase);
  };
  shareMeshesWithPhysics();
  std::string error;
  // Checked before the renderer is created, so faulty content is reported as bad input (2) and not
  // as an internal failure (1).
  if (const auto assets = RenderAssets::forContent(engine.contentDir()); !assets->error().empty())
    return fail(assets->error());
  RenderConfig rc = renderConfigFor(options, engine.contentDir(), engine.headless());
  // Moved out of prepared, which is passed by value; an empty pointer leaves the renderer to make
  // its own.
  rc.sharedWindow = std::move(prepared.window);
  rc.fonts = std::move(prepared.fonts);
  mark("render assets checked");
  auto render = RenderSubsystem::create(rc, error);
  if (!render) return fail(error, kInternal);
  // The costs are read while render still owns the subsystem; it is moved into the engine below.
  if (timeline) {
    timeline->part("assets", render->openingCosts().assetsMs);
    timeline->part("window", render->openingCosts().windowMs);
    timeline->part("renderer", render->openingCosts().rendererMs);
  }
  mark("render");
  // Taken before the move for the same reason: afterwards render is null, and the UI still needs
  // the size.
  const Vec2 screen(static_cast<float>(render->width()), static_cast<float>(render->height()));
  engine.addSubsystem(std::move(render));
  engine.addSubsystem(makeUiSubsystem(screen));
  engine.addSubsystem(makeInputSubsystem());
  engine.addSubsystem<Physics>(engine);
  engine.addSubsystem<game::FocusPause>();
  if (Result r = installAds(engine, options.ads); !r) return fail(r.message());
  if (Result r = game::installHouseAdContent(engine); !r) return fail(r.message());
  // The default folder is used only when the options name none.
  const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  if (Result r = installGameServices(engine, dataDir); !r) return fail(r.message());
  mark("ui, input, physics, ads, services");
  const AudioConfig audioConfig{.mute = options.mute, .headless = engine.headless()};
  // Sounds loaded ahead go straight into the engine, otherwise create loads them from the content
  // folder. Only create can give null and set the error, so the check below concerns that path
  // alone.
  auto audio = prepared.sounds ? std::make_unique<AudioEngine>(std::move(prepared.sounds), audioConfig)
                               : AudioEngine::create(engine.contentDir(), audioConfig, error);
  if (!audio) return fail(error);
  engine.addSubsystem(std::move(audio));
  mark("audio");
  return 0;
}

}  // namespace gr::app
