/*
 * Feeds made-up key events into SDL's queue and checks that Window::PollEvents reports a KeyDown
 * for a press but not for a repeat, under SDL's name for the key. The window is opened before
 * anything is pushed.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvent.h"

namespace redoubt {
namespace {

void PushKey(SDL_Keycode code, bool repeat, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = code;
  event.key.keysym.mod = modifiers;
  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter dropped it and a negative
  // number on failure.
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A key held down repeats in SDL's events; the game hears each press once, by SDL's key name.
TEST(WindowKeys, EachPressArrivesOnceByItsNameAndRepeatsOfAHeldKeyDoNot) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  LogCapture quiet;
  Window window;
  WindowSettings settings;
  settings.softwareRenderer = true;
  if (!window.Open(settings)) GTEST_SKIP() << "no window can open here: " << window.Error();
  std::vector<WindowEvent> events;
  // Takes whatever opening the window had queued, ahead of the keys pushed below.
  window.PollEvents(events);

  PushKey(SDLK_ESCAPE, false);
  PushKey(SDLK_ESCAPE, true);
  PushKey(SDLK_ESCAPE, true);
  PushKey(SDLK_AC_BACK, false);
  PushKey(SDLK_F5, false);
  window.PollEvents(events);
  std::vector<std::string> keys;
  for (const WindowEvent& event : events) {
    if (event.kind == WindowEventKind::KeyDown) keys.push_back(event.key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "AC Back", "F5"}));
}

}  // namespace
}  // namespace redoubt
