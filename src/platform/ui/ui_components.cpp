// ui_components.cpp -- the UI's component registrations.
#include "platform/ui/ui_components.h"

#include "platform/anim/animated_property.h"
#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace gr {

namespace {

// Registers the UI components under string names, with the fields and methods that can be reached
// by name, then the properties that animations can drive. Each animated property is a name, a
// float count, a setter that reads that many floats and a getter that writes them back in the same
// order. registerUiComponents runs both steps, and makeUiSubsystem builds the system separately.
void registerTypes() {
  registerComponent<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder)
      .field("navigation", &Canvas::navigation);
  registerComponent<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // Only the layout inputs are registered. The screen rectangle and pixel scale are results
  // written by setLayout, and feedbackScale is set by widgets at run time.
  registerComponent<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
  registerComponent<Image>("Image")
      .field<Color>("color", &Image::color)
      .field<bool>("raycastTarget", &Image::raycastTarget)
      .field("sprite", &Image::sprite)
      .field("shape", &Image::shape)
      .field("cornerRadius", &Image::cornerRadius)
      .field("ringThickness", &Image::ringThickness)
      .field("starPoints", &Image::starPoints)
      .field("starInnerRatio", &Image::starInnerRatio)
      .field("gradientColor", &Image::gradientColor)
      .field("outlineColor", &Image::outlineColor)
      .field("outlineWidth", &Image::outlineWidth)
      .field("shadow", &Image::shadow)
      .field("shadowColor", &Image::shadowColor)
      .field("shadowOffset", &Image::shadowOffset)
      .field("shadowBlur", &Image::shadowBlur)
      .field("preserveAspect", &Image::preserveAspect)
      .field("fillAmount", &Image::fillAmount)
      .method("SetSprite", &Image::setSprite);
  // Has the same two explicitly typed fields as Image, followed by its own texture and uvRect.
  registerComponent<RawImage>("RawImage")
      .field<Color>("color", &RawImage::color)
      .field<bool>("raycastTarget", &RawImage::raycastTarget)
      .field("texture", &RawImage::texture)
      .field("uvRect", &RawImage::uvRect);
  // color and raycastTarget come from Graphic, so &Text::color is a pointer to a Graphic member;
  // these two fields therefore name their value type explicitly. The same form is used for the
  // other graphics here.
  registerComponent<Text>("Text")
      .field("text", &Text::text)
      .field<Color>("color", &Text::color)
      .field<bool>("raycastTarget", &Text::raycastTarget)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("bold", &Text::bold)
      .field("lineSpacing", &Text::lineSpacing)
      .field("bestFit", &Text::bestFit)
      .field("minFontSize", &Text::minFontSize)
      .field("outlineColor", &Text::outlineColor)
      .field("outlineWidth", &Text::outlineWidth)
      .field("shadowColor", &Text::shadowColor)
      .field("shadowOffset", &Text::shadowOffset)
      .method("SetText", &Text::setText);
  // Methods are registered under capitalised names and fields under their C++ names, so "Click"
  // maps to click and "SetInteractable" to setInteractable.
  registerComponent<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("targetGraphic", &Button::targetGraphic)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("disabledSaturation", &Button::disabledSaturation)
      .field("pressedScale", &Button::pressedScale)
      .field("navigation", &Button::navigation)
      .field("cancel", &Button::cancel)
      .field("onClick", &Button::onClick)
      .method("Click", &Button::click)
      .method("SetInteractable", &Button::setInteractable);
  // "SetValue" is bound to the notifying setter, so calling it by name runs onValueChanged when
  // the value changes. The value field itself is plain data; awake clamps it, without notifying.
  // The drag owner and the code listeners are run-time state and are not registered.
  registerComponent<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .field<Color>("color", &Slider::color)
      .field("trackColor", &Slider::trackColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .field("trackHeight", &Slider::trackHeight)
      .field("handleSize", &Slider::handleSize)
      .method("SetValue", &Slider::setValue);
}

// What animations can drive on UI objects.
void registerProperties() {
  // The 1 is the number of floats: both functions may touch v[0] only.
  registerAnimatedComponentProperty<CanvasGroup>(
      "CanvasGroup.alpha", 1, [](CanvasGroup& g, const float* v) { g.alpha = v[0]; },
      [](const CanvasGroup& g, float* v) { v[0] = g.alpha; });
  // Flags travel as floats and switch at 0.5, so a curve rising evenly from 0 to 1 turns the flag
  // on halfway. The getter returns exactly 0 or 1, which the setter reads back as the same flag.
  registerAnimatedComponentProperty<CanvasGroup>(
      "CanvasGroup.interactable", 1, [](CanvasGroup& g, const float* v) { g.interactable = v[0] >= 0.5f; },
      [](const CanvasGroup& g, float* v) { v[0] = g.interactable ? 1.0f : 0.0f; });
  registerAnimatedComponentProperty<CanvasGroup>(
      "CanvasGroup.blocksRaycasts", 1, [](CanvasGroup& g, const float* v) { g.blocksRaycasts = v[0] >= 0.5f; },
      [](const CanvasGroup& g, float* v) { v[0] = g.blocksRaycasts ? 1.0f : 0.0f; });
  // Registered on the base class, so the functions work on any Graphic, such as Text or Slider.
  // The four floats are red, green, blue and alpha.
  registerAnimatedComponentProperty<Graphic>(
      "Graphic.color", 4, [](Graphic& g, const float* v) { g.color = Color(v[0], v[1], v[2], v[3]); },
      [](const Graphic& g, float* v) {
        for (int i = 0; i < 4; ++i) v[i] = g.color[i];
      });
  // Changes alpha and leaves the other channels alone, so a fade needs no knowledge of the colour.
  // It writes the same alpha as Graphic.color, so if both are applied to one object the later
  // write wins.
  registerAnimatedComponentProperty<Graphic>(
      "Graphic.alpha", 1, [](Graphic& g, const float* v) { g.color.a = v[0]; },
      [](const Graphic& g, float* v) { v[0] = g.color.a; });
  // Goes through setEnabled and enabled, the component's own switch, with the same 0.5 threshold
  // as the flags above.
  registerAnimatedComponentProperty<Graphic>(
      "Graphic.enabled", 1, [](Graphic& g, const float* v) { g.setEnabled(v[0] >= 0.5f); },
      [](const Graphic& g, float* v) { v[0] = g.enabled() ? 1.0f : 0.0f; });
  // Text::paint rounds the scaled size, so a smooth curve shows as whole pixel steps: at one pixel
  // per unit, 36.4 still draws at 36.
  registerAnimatedComponentProperty<Text>(
      "Text.fontSize", 1, [](Text& t, const float* v) { t.fontSize = v[0]; },
      [](const Text& t, float* v) { v[0] = t.fontSize; });
  registerAnimatedComponentProperty<Image>(
      "Image.fillAmount", 1, [](Image& i, const float* v) { i.fillAmount = v[0]; },
      [](const Image& i, float* v) { v[0] = i.fillAmount; });
  // Two floats, x then y, in canvas units with y up. The setter replaces both, so a track has to
  // supply both.
  registerAnimatedComponentProperty<RectTransform>(
      "RectTransform.anchoredPosition", 2,
      [](RectTransform& r, const float* v) { r.anchoredPosition = Vec2(v[0], v[1]); },
      [](const RectTransform& r, float* v) {
        v[0] = r.anchoredPosition.x;
        v[1] = r.anchoredPosition.y;
      });
  // Negative values are meaningful here: they make the rectangle smaller than its anchor box.
  // RectTransform::place stops at zero, so a 100 wide box with -150 has width 0, not -50.
  registerAnimatedComponentProperty<RectTransform>(
      "RectTransform.sizeDelta", 2, [](RectTransform& r, const float* v) { r.sizeDelta = Vec2(v[0], v[1]); },
      [](const RectTransform& r, float* v) {
        v[0] = r.sizeDelta.x;
        v[1] = r.sizeDelta.y;
      });
}

}  // namespace

void registerUiComponents() {
  registerTypes();
  registerProperties();
}

// Returns the system through its base type; the caller owns it.
std::unique_ptr<Subsystem> makeUiSubsystem(Vec2 screenSize) {
  return std::make_unique<UiSystem>(screenSize);
}

}  // namespace gr
