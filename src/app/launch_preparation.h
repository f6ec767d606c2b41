// launch_preparation.h -- the start-up work that needs no window, done on a worker
// while the main thread opens the window and its GL context.
//
// Opening the window is most of a launch on a software rasteriser (the GL driver and
// its shader compiler load and initialise), and SDL opens windows on the main thread.
// The saved settings, the render assets, the sound library and the UI fonts need no
// window, so they are read meanwhile. Invariant: the worker touches only what it makes
// and the render assets' locked cache, and nothing it made is used before take()
// has joined it.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gr {
class FontLibrary;
class PrefsStore;
class RenderAssets;
namespace audio {
class ClipLibrary;
}
}  // namespace gr

namespace gr::app {

struct LaunchParts {
  std::unique_ptr<PrefsStore> prefs;
  std::string prefsWarning;  // the store was damaged or unwritable (prefs then live in memory)
  // The renderer reads them from the same cache; an error in them is reported there.
  std::shared_ptr<RenderAssets> assets;
  std::shared_ptr<FontLibrary> fonts;  // both faces loaded
  // Null when the content's sounds do not open: the audio subsystem opens them again
  // and reports why, in its place in the start-up order.
  std::shared_ptr<audio::ClipLibrary> sounds;
  // What each part took on the worker, in wall milliseconds, in the order made.
  std::vector<std::pair<std::string, double>> costs;
};

class LaunchPreparation {
 public:
  // Starts the work: on a worker when `alongside`, else when taken (nothing to overlap).
  LaunchPreparation(const std::string& contentDir, const std::string& dataDir, bool alongside);
  // Waits for the work (once).
  LaunchParts take() { return work_.get(); }

 private:
  std::future<LaunchParts> work_;  // an async future joins its worker when destroyed
};

}  // namespace gr::app
