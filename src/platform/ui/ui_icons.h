// ui_icons.h -- the icons every game menu needs, as vector drawings (white, so an
// image tints them with its colour). Names are the ones scene data uses.
#pragma once

#include <string>

#include "platform/ui/vector_shape.h"

namespace gr {

enum class UiIcon {
  Star,
  Pause,
  Play,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Check,
  Cross,
  Lock,
  Home,
  Restart,
  Gear,
  Menu,
  Trophy,
  Music,
};

const VectorDrawing& iconDrawing(UiIcon icon);
const char* iconName(UiIcon icon);
bool iconFromName(const std::string& name, UiIcon& out);
std::string iconNames();  // "star, pause, ..." for error messages

}  // namespace gr
