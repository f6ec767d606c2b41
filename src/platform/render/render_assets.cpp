// render_assets.cpp -- one cached asset set per content folder.
#include "platform/render/render_assets.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace gr {

// Loads a content folder's data on the first request and returns the same object afterwards. The
// lock is held during loading, so another thread waits for the finished set. A missing folder or
// file is skipped, and the first error stops the later loaders.
std::shared_ptr<RenderAssets> RenderAssets::forContent(const std::string& contentDir) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<RenderAssets>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[contentDir];
  if (slot) return slot;
  auto a = std::make_shared<RenderAssets>();
  const std::string materials = contentDir + "/materials", skies = contentDir + "/skies/skies.json",
                    particles = contentDir + "/particles";
  std::error_code ec;
  if (std::filesystem::is_directory(materials, ec)) a->error_ = a->materials.loadDirectory(materials);
  if (a->error_.empty() && std::filesystem::exists(skies, ec)) a->error_ = a->skies.loadFile(skies);
  if (a->error_.empty() && std::filesystem::is_directory(particles, ec))
    a->error_ = a->particles.loadDirectory(particles);
  // A set with an error is cached too, so it is not reloaded.
  slot = a;
  return slot;
}

}  // namespace gr
