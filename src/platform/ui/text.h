// text.h -- a text label in the object's rectangle.
//
// `fontSize` is in canvas units, so text scales with the canvas like everything else;
// it is drawn from a font baked at the resulting whole pixel size, so it stays crisp.
// With `bestFit` the size shrinks (down to `minFontSize`) until the text fits the
// rectangle. Labels do not catch pointers unless `raycastTarget` is set, so a label on
// a button never hides the button.
#pragma once

#include <string>

#include "platform/core/field_codec.h"
#include "platform/ui/graphic.h"

namespace gr {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct FieldCodec<TextAnchor> {
  static void read(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx);
  static void remap(TextAnchor&, const CloneMap&) {}
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float minFontSize = 12.0f;
  Color outlineColor{0.0f};  // alpha 0: none
  float outlineWidth = 3.0f;
  Color shadowColor{0.0f};         // alpha 0: none
  Vec2 shadowOffset{2.0f, -3.0f};  // canvas units, y up

  void setText(const std::string& t) { text = t; }

  void paint(UiPainter& painter, const UiDrawState& state) override;
};

}  // namespace gr
