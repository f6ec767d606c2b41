// piece_fault.h -- a fault a level kit piece finds in its level file once the level is
// built (a staircase that cannot be laid, an object with no floor under it). It becomes
// the scene's content fault: the game stops with exit 2 and `gemroll level check` lists
// it, the line naming the file and the object.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

// Reports "<level file>: "<Root/Child>": <what>".
void reportPieceFault(const gr::Component& piece, const std::string& what);

}  // namespace game
