// piece_fault.cpp -- naming a faulty piece by its file and its place in the hierarchy.
#include "level/piece_fault.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_document.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace game {

void reportPieceFault(const gr::Component& piece, const std::string& what) {
  std::string path = piece.gameObject().name();
  for (gr::Transform* t = piece.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  const gr::Scene* scene = piece.gameObject().scene();
  const std::string file = scene ? gr::contentRelative(scene->path(), piece.engine().contentDir()) : "(no scene)";
  piece.engine().scenes().reportContentFault(file + ": \"" + path + "\": " + what);
}

}  // namespace game
