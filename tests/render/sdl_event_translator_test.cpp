// sdl_event_translator_test.cpp -- SDL events become engine events: key names the
// input registry expects, pointers in drawable pixels, touches reported once.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/sdl_event_translator.h"

namespace gr {
namespace {

// Window size comes first, then drawable size. Mouse positions arrive in window units, so both
// axes double under this scale.
const PointerScale kHighDpi{1280, 720, 2560, 1440};  // drawable twice the window

TEST(SdlEventTranslator, NamesKeysAsTheInputRegistryExpects) {
  const std::pair<SDL_Keycode, const char*> keys[] = {
      {SDLK_LEFT, "Left"},
      {SDLK_RIGHT, "Right"},
      {SDLK_UP, "Up"},
      {SDLK_DOWN, "Down"},
      {SDLK_w, "W"},
      {SDLK_a, "A"},
      {SDLK_s, "S"},
      {SDLK_d, "D"},
      {SDLK_SPACE, "Space"},
      {SDLK_ESCAPE, "Escape"},
      {SDLK_p, "P"},
      {SDLK_RETURN, "Return"},
      {SDLK_KP_ENTER, "Return"},
      {SDLK_1, "1"},
  };
  // The main and keypad Enter keys share the name "Return", so code that looks only at the name
  // cannot tell them apart.
  for (const auto& [code, name] : keys) EXPECT_EQ(SdlEventTranslator::keyName(code), name);
  SdlEventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  // An auto-repeated press must still produce a KeyDown, with the repeat flag carried along for
  // the receiver to judge.
  e.key.repeat = 1;
  t.translate(e, kHighDpi, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, PlatformEvent::Kind::KeyDown);
  EXPECT_EQ(out[0].key, "Space");
  EXPECT_TRUE(out[0].repeat);
}

TEST(SdlEventTranslator, TheWheelPointsWhereTheMouseIsAndScrollsUpWhenPositive) {
  SdlEventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 300;
  m.motion.y = 40;
  // The wheel events below set no position of their own, so the translator has to remember this
  // motion. That is why one instance serves the whole test. Output is appended to the vector,
  // hence the clear before the wheel events are counted.
  t.translate(m, kHighDpi, out);
  out.clear();
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 2;
  t.translate(w, kHighDpi, out);
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other sign
  t.translate(w, kHighDpi, out);
  w.wheel.y = 0;  // sideways only: nothing
  w.wheel.x = 1;
  t.translate(w, kHighDpi, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, PlatformEvent::Kind::Wheel);
  // 300 * 2560 / 1280 = 600 and 40 * 1440 / 720 = 80.
  EXPECT_FLOAT_EQ(out[0].x, 600.0f);
  EXPECT_FLOAT_EQ(out[0].y, 80.0f);
  EXPECT_FLOAT_EQ(out[0].value, 2.0f);
  EXPECT_FLOAT_EQ(out[1].value, -2.0f);
}

TEST(SdlEventTranslator, PointersAreInDrawablePixelsAndTouchesAreNotDoubled) {
  SdlEventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  t.translate(e, kHighDpi, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, PlatformEvent::Kind::PointerDown);
  // The mouse takes id -1, while a finger keeps the id SDL gave it, such as the 7 below.
  EXPECT_EQ(out[0].id, -1);
  EXPECT_FLOAT_EQ(out[0].x, 200.0f);
  EXPECT_FLOAT_EQ(out[0].y, 100.0f);

  out.clear();
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
  t.translate(e, kHighDpi, out);
  EXPECT_TRUE(out.empty());

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions from 0 to 1, so they multiply the drawable size
  // directly: 0.25 * 2560 = 640 and 0.5 * 1440 = 720.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.5f;
  t.translate(f, kHighDpi, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 7);
  EXPECT_FLOAT_EQ(out[0].x, 640.0f);
  EXPECT_FLOAT_EQ(out[0].y, 720.0f);
}

TEST(SdlEventTranslator, StickReportsChangesOnlyAndRestsAtZero) {
  SdlEventTranslator t;
  std::vector<PlatformEvent> out;
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // Four readings give three events: full right reports 1, its repeat nothing, 1200 reports 0 and
  // full left -1. The return to 0 must be sent, or the receiver would keep the last deflection.
  // The Sint16 range is lopsided, yet both ends must reach magnitude 1.
  for (Sint16 v : {Sint16(32767), Sint16(32767), Sint16(1200), Sint16(-32768)}) {
    e.caxis.value = v;
    t.translate(e, kHighDpi, out);
  }
  ASSERT_EQ(out.size(), 3u) << "a repeated value is not reported again";
  EXPECT_FLOAT_EQ(out[0].value, 1.0f);
  EXPECT_FLOAT_EQ(out[1].value, 0.0f) << "inside the dead zone the stick reads exactly 0";
  EXPECT_FLOAT_EQ(out[2].value, -1.0f);
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  t.translate(b, kHighDpi, out);
  // The three stick events are still in the vector, so the button is read from the back.
  EXPECT_EQ(out.back().button, "Start");
}

}  // namespace
}  // namespace gr
