// ui_overlay.cpp -- checking, copying and filling in overlay templates.
#include "platform/ui/ui_overlay.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/template_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gr {

namespace {

// The child definition called `name` of a template object, or null.
const nlohmann::json* childNamed(const nlohmann::json& def, const std::string& name) {
  // The result points into `def`, so it lives only as long as the template does. The first child
  // of that name wins.
  const auto children = def.find("children");
  if (children == def.end() || !children->is_array()) return nullptr;
  for (const auto& c : *children)
    if (c.is_object() && c.value("name", std::string()) == name) return &c;
  return nullptr;
}

// Flushes by hand because std::_Exit runs no destructors or exit handlers and need not flush
// streams.
[[noreturn]] void missingPart(const GameObject& root, const std::string& path, const char* what) {
  std::fprintf(stderr, "gemroll: the overlay \"%s\" has no %s at \"%s\"\n", root.name().c_str(), what, path.c_str());
  std::fflush(stderr);
  std::_Exit(2);
}

// Two different misses end here: overlayPart stops the game when the path leads nowhere, and the
// call below stops it when the object is there but has no T.
template <class T>
T& partWidget(GameObject& root, const std::string& path, const char* what) {
  if (T* w = overlayPart(root, path).getComponent<T>()) return *w;
  missingPart(root, path, what);
}

}  // namespace

// Looks at names only, not at the widgets on the parts; those are looked for when partWidget runs.
Result checkOverlayTemplate(Engine& engine, const std::string& name, std::initializer_list<const char*> parts) {
  std::string error;
  const auto def = engine.templates().get(name, &error);
  if (!def) return Result::fail(error);
  for (const char* path : parts) {
    const nlohmann::json* at = def.get();
    std::string rest = path;
    // Walks one name per turn: "Frame/Headline" finds "Frame" below the root, then "Headline"
    // below that. An empty path never enters the loop and stands for the root.
    while (at && !rest.empty()) {
      const std::size_t slash = rest.find('/');
      at = childNamed(*at, rest.substr(0, slash));
      // Without the npos case, slash + 1 would wrap to 0 and the last name would be looked up
      // again and again.
      rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    }
    if (!at) return Result::fail(engine.templates().fileOf(name) + ": no part \"" + path + "\"");
  }
  return Result::ok();
}

GameObject* openOverlay(Engine& engine, const std::string& name, int sortOrder) {
  GameObject* root = engine.instantiate(name, Vec3(0.0f), identityQuat());
  if (!root) return nullptr;
  engine.keepAlive(*root);
  Canvas* canvas = root->getComponent<Canvas>();
  // A template may bring its own canvas; it is then reused, and its sort order is replaced by the
  // caller's.
  if (!canvas) canvas = root->addComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  return root;
}

GameObject& overlayPart(GameObject& root, const std::string& path) {
  if (path.empty()) return root;
  if (Transform* t = root.transform().find(path)) return t->gameObject();
  missingPart(root, path, "part");
}

Text& overlayText(GameObject& root, const std::string& path) {
  return partWidget<Text>(root, path, "text");
}

Image& overlayImage(GameObject& root, const std::string& path) {
  return partWidget<Image>(root, path, "image");
}

RectTransform& overlayRect(GameObject& root, const std::string& path) {
  return partWidget<RectTransform>(root, path, "rect transform");
}

// An empty path names the root, so it would remove the whole overlay.
void dropOverlayPart(Engine& engine, GameObject& root, const std::string& path) {
  engine.destroyImmediate(overlayPart(root, path));
}

}  // namespace gr
