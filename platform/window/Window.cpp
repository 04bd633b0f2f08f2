#include "platform/window/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/window/Renderer2D.h"

namespace redoubt {

namespace {

bool Named(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value != nullptr && *value != '\0';
}

// The reason SDL's video cannot start, in the player's terms where it is the usual one.
std::string VideoStartError(const std::string& sdlError) {
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) {
    return "there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL: " + sdlError + ")";
  }
  return "SDL cannot start its video: " + sdlError;
}

}  // namespace

bool ShowsNoWindow(std::string_view videoDriver) {
  return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

std::string VisibleVideoDrivers(const std::vector<std::string>& offered) {
  std::string list;
  for (const std::string& driver : offered) {
    if (ShowsNoWindow(driver)) continue;
    if (!list.empty()) list.push_back(',');
    list.append(driver);
  }
  return list;
}

Window::Window() = default;

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings) {
  Close();
  error.clear();
  SDL_SetMainReady();
  const char* chosenDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool driverChosen = chosenDriver != nullptr && *chosenDriver != '\0';
  if (!driverChosen) {
    std::vector<std::string> offered;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) offered.emplace_back(SDL_GetVideoDriver(i));
    const std::string visible = VisibleVideoDrivers(offered);
    // Without any, SDL's own choice could only be a window nobody sees.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, visible.empty() ? "none" : visible.c_str());
  }
  const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!driverChosen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    error = VideoStartError(SDL_GetError());
    Log::Error(error);
    return false;
  }
  sdlStarted = true;
  // The font is made of square pixels; smoothing would blur it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                            settings.height, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("The window cannot open: ") + SDL_GetError();
    Log::Error(error);
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  if (!settings.softwareRenderer) {
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (settings.verticalSync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
      Log::Warning(std::string("No accelerated drawing, drawing in software: ") + SDL_GetError());
    }
  }
  if (renderer == nullptr) {
    // Pictures drawn in software go to the window's own framebuffer where it has one: SDL would
    // otherwise hand every frame to a second, accelerated renderer, which on a machine without
    // a graphics card emulates one in software and costs more than the drawing itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr) SDL_RenderSetVSync(renderer, settings.verticalSync ? 1 : 0);
  }
  if (renderer == nullptr) {
    error = std::string("The window cannot draw: ") + SDL_GetError();
    Log::Error(error);
    Close();
    return false;
  }
  verticalSync = settings.verticalSync;
  renderer2D = std::make_unique<Renderer2D>(renderer);
  // SDL keeps the screen awake by default; the game's setting decides.
  screenAwake = true;
  KeepScreenAwake(false);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    Log::Info(std::string("The window draws with ") + info.name + ".");
  }
  return true;
}

std::string Window::VideoDriver() const {
  const char* driver = IsOpen() ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver != nullptr ? driver : "";
}

void Window::Close() {
  renderer2D.reset();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (window != nullptr) SDL_DestroyWindow(window);
  window = nullptr;
  if (sdlStarted) SDL_Quit();
  sdlStarted = false;
  fingerDown = false;
}

void Window::AddPointer(std::vector<WindowEvent>& out, WindowEventKind kind, float windowX, float windowY) const {
  // Pointer positions come in window units; on a high-density screen the drawing area has more
  // pixels than that.
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const float scaleX = windowWidth > 0 ? static_cast<float>(Width()) / static_cast<float>(windowWidth) : 1.0f;
  const float scaleY = windowHeight > 0 ? static_cast<float>(Height()) / static_cast<float>(windowHeight) : 1.0f;
  out.push_back({kind, {windowX * scaleX, windowY * scaleY}});
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
  out.clear();
  if (!IsOpen()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.push_back({WindowEventKind::Quit, {}});
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.push_back({WindowEventKind::EnteringBackground, {}});
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.push_back({WindowEventKind::EnteredForeground, {}});
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({WindowEventKind::FocusLost, {}}); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({WindowEventKind::FocusGained, {}}); break;
          case SDL_WINDOWEVENT_MINIMIZED: out.push_back({WindowEventKind::Minimized, {}}); break;
          case SDL_WINDOWEVENT_RESTORED: out.push_back({WindowEventKind::Restored, {}}); break;
          default: break;
        }
        break;
      // A touch also arrives as a copy in mouse events; the finger events are the ones used.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
          AddPointer(out, event.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::PointerDown : WindowEventKind::PointerUp,
                     static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          AddPointer(out, WindowEventKind::PointerMoved, static_cast<float>(event.motion.x),
                     static_cast<float>(event.motion.y));
        }
        break;
      case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Fractions of a step come from touchpads and smooth wheels; "flipped" devices report
        // the other way round.
        float steps = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps == 0.0f) break;
        int mouseX = 0;
        int mouseY = 0;
        SDL_GetMouseState(&mouseX, &mouseY);
        AddPointer(out, WindowEventKind::Wheel, static_cast<float>(mouseX), static_cast<float>(mouseY));
        out.back().wheel = steps;
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // Every finger is reported for pinches, besides the pointer made of the first one.
        const Vector2 fingerPixel{event.tfinger.x * static_cast<float>(Width()),
                                  event.tfinger.y * static_cast<float>(Height())};
        WindowEvent finger(event.type == SDL_FINGERDOWN ? WindowEventKind::FingerDown
                           : event.type == SDL_FINGERUP ? WindowEventKind::FingerUp
                                                        : WindowEventKind::FingerMoved,
                           fingerPixel);
        finger.finger = static_cast<long long>(event.tfinger.fingerId);
        out.push_back(std::move(finger));
        // Only the first finger down is the pointer; others wait until it lifts.
        if (event.type == SDL_FINGERDOWN && !fingerDown) {
          fingerDown = true;
          primaryFinger = static_cast<long long>(event.tfinger.fingerId);
        } else if (!fingerDown || static_cast<long long>(event.tfinger.fingerId) != primaryFinger) {
          break;
        }
        const WindowEventKind kind = event.type == SDL_FINGERDOWN ? WindowEventKind::PointerDown
                                     : event.type == SDL_FINGERUP ? WindowEventKind::PointerUp
                                                                  : WindowEventKind::PointerMoved;
        if (kind == WindowEventKind::PointerUp) fingerDown = false;
        // Finger positions are fractions of the window.
        out.push_back({kind, fingerPixel});
        break;
      }
      case SDL_KEYDOWN: {
        // A held key repeats; the game wants one press per press.
        if (event.key.repeat != 0) break;
        const SDL_Keycode code = event.key.keysym.sym;
        // The desktop habit for full screen, handled here as nothing in the game needs to know.
        if (code == SDLK_F11 || (code == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) {
          const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(std::string("The window cannot change to or from full screen: ") + SDL_GetError());
          }
        }
        WindowEvent key(WindowEventKind::KeyDown, {});
        key.key = SDL_GetKeyName(code);
        out.push_back(std::move(key));
        break;
      }
      default:
        break;
    }
  }
}

bool Window::SavePng(const std::string& path, std::string& error) const {
  if (renderer == nullptr) {
    error = "no window is open";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = std::string("no memory for the picture: ") + SDL_GetError();
    return false;
  }
  bool saved = false;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    error = std::string("the window's pixels cannot be read: ") + SDL_GetError();
  } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
    error = std::string("cannot write \"") + path + "\": " + SDL_GetError();
  } else {
    saved = true;
  }
  SDL_FreeSurface(surface);
  return saved;
}

void Window::Present() {
  if (renderer != nullptr) SDL_RenderPresent(renderer);
}

int Window::Width() const { return renderer2D ? renderer2D->OutputWidth() : 0; }

int Window::Height() const { return renderer2D ? renderer2D->OutputHeight() : 0; }

void Window::SetVerticalSync(bool on) {
  if (renderer == nullptr || on == verticalSync) return;
  verticalSync = on;
  if (SDL_RenderSetVSync(renderer, on ? 1 : 0) != 0) {
    Log::Warning(std::string("The window cannot change vertical sync: ") + SDL_GetError());
  }
}

void Window::KeepScreenAwake(bool on) {
  if (!sdlStarted || on == screenAwake) return;
  screenAwake = on;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

double Window::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) {
  if (seconds <= 0.0) return;
  SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace redoubt
