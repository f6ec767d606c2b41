// malformed_scene.cpp -- the message, then a stop with the bad-input exit code.
#include "vocabulary/malformed_scene.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace game {

namespace {
MalformedSceneStop customStop = nullptr;
}

void setMalformedSceneStop(MalformedSceneStop stop) {
  customStop = stop;
}

void malformedScene(const gr::Component& who, const std::string& what) {
  const std::string scene = who.engine().scenes().activeSceneName();
  const std::string message =
      "malformed scene \"" + scene + "\": " + who.typeName() + " on \"" + who.gameObject().name() + "\": " + what;
  if (customStop) customStop(message);
  std::fprintf(stderr, "gemroll: %s\n", message.c_str());
  // A refusal of bad content, not a crash. Nothing saved is lost: every write of the
  // preferences store is already on disk when it returns.
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace game
