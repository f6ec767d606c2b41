// load_context.cpp -- messages and reference resolution while a file is loaded.
#include "platform/core/load_context.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_document.h"

namespace gr {

// Builds the messages and resolves the object paths used while a file is loaded. Readers push and
// pop path parts, fail() throws with the current path, and deferred work waits in a queue until
// runFixups().
std::string LoadContext::path() const {
  std::string out;
  for (const auto& p : path_) {
    // Index parts join without a dot: "objects", "[2]", "name" gives "objects[2].name".
    if (!out.empty() && p[0] != '[') out += '.';
    out += p;
  }
  return out.empty() ? "(top)" : out;
}

std::string LoadContext::shownFile() const {
  return contentRelative(file_, engine_.contentDir());
}

void LoadContext::fail(const std::string& what) const {
  throw LoadError(shownFile() + ": " + path() + ": " + what);
}

GameObject* LoadContext::resolve(const std::string& path, ReferenceScope* scope) const {
  if (!scope || scope->roots.empty()) return nullptr;
  if (scope->isTemplate) {
    GameObject* root = scope->roots.front();
    if (path == "." || path.empty()) return root;
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (GameObject* r : scope->roots) {
    if (r->name() != first) continue;
    if (slash == std::string::npos) return r;
    // If this root has no such child, the search goes on to later roots of the same name.
    if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void LoadContext::runFixups() {
  // Fixups may queue more (references inside nested data): drain until none are left.
  while (!fixups_.empty()) {
    // Moved out first, because a fixup that calls defer() would otherwise grow the vector being
    // walked.
    auto batch = std::move(fixups_);
    fixups_.clear();
    for (auto& f : batch) f();
  }
}

}  // namespace gr
