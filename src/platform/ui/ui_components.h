// ui_components.h -- registers the UI component types (by the names scene files
// use) and their animatable properties; makes the UI subsystem for the app.
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace gr {

class Subsystem;

// Canvas, CanvasGroup, RectTransform, Image, RawImage, Text, Button, Slider.
void registerUiComponents();
std::unique_ptr<Subsystem> makeUiSubsystem(Vec2 screenSize);

}  // namespace gr
