// text.cpp -- text style from the label's fields, best fit, drawing.
#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/named_enum.h"
#include "platform/ui/ui_painter.h"

namespace gr {

namespace {

// Maps alignment names to anchors and draws a label. paint builds one TextStyle from the fields,
// scaling canvas units to pixels, shrinks the size if bestFit is set, then draws once. The last
// three names are short forms for the middle row.
constexpr std::pair<TextAnchor, const char*> kAnchorNames[] = {
    {TextAnchor::UpperLeft, "upperLeft"},       {TextAnchor::UpperCenter, "upperCenter"},
    {TextAnchor::UpperRight, "upperRight"},     {TextAnchor::MiddleLeft, "middleLeft"},
    {TextAnchor::MiddleCenter, "middleCenter"}, {TextAnchor::MiddleRight, "middleRight"},
    {TextAnchor::LowerLeft, "lowerLeft"},       {TextAnchor::LowerCenter, "lowerCenter"},
    {TextAnchor::LowerRight, "lowerRight"},     {TextAnchor::MiddleCenter, "center"},
    {TextAnchor::MiddleLeft, "left"},           {TextAnchor::MiddleRight, "right"},
};

}  // namespace

void FieldCodec<TextAnchor>::read(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx) {
  readNamedEnum<TextAnchor>(j, out, ctx, kAnchorNames);
}

void Text::paint(UiPainter& painter, const UiDrawState& state) {
  if (!painter.canvas || text.empty()) return;
  const float k = state.pixelScale;
  const int a = static_cast<int>(alignment);
  TextStyle style;
  style.color = finalColor(color, painter);
  style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
  // Relies on TextAnchor being declared row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1
  // is centre and 7 / 3 = 2 is bottom.
  style.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
  style.valign = a / 3 == 0 ? TextVAlign::Top : a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  style.size = std::max(1.0f, std::round(fontSize * k));
  if (bestFit) {
    const float minPx = std::max(1.0f, std::round(minFontSize * k));
    // Without room even at minPx, the text is drawn at minPx anyway.
    while (style.size > minPx) {
      const Vec2 m = painter.canvas->measureText(text, style, wrap ? state.rect.w : 0.0f);
      if (m.x <= state.rect.w + 0.5f && m.y <= state.rect.h + 0.5f) break;
      // Rounding down makes each step at least one pixel, so the loop ends: 50, 46, 42 and so on.
      style.size = std::max(minPx, std::floor(style.size * 0.92f));
    }
  }
  if (shadowColor.a > 0.0f) {
    style.shadowColor = finalColor(shadowColor, painter);
    // The field has y up and the canvas y down, hence the sign change.
    style.shadowOffset = Vec2(shadowOffset.x * k, -shadowOffset.y * k);
  }
  if (outlineColor.a > 0.0f) {
    style.outlineColor = finalColor(outlineColor, painter);
    style.outlineWidth = std::max(1.0f, outlineWidth * k);
  }
  painter.canvas->drawText(text, UiPainter::toCanvas(state.rect), style);
}

}  // namespace gr
