#pragma once
// The game's window: starts SDL's video, opens a portrait, resizable window with a renderer
// (accelerated, or software when that fails or is asked for), and translates SDL's events into
// WindowEvents. The only class that owns SDL state; one window per process.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/WindowEvent.h"

struct SDL_Renderer;
struct SDL_Window;

namespace redoubt {

class Renderer2D;

struct WindowSettings {
  std::string title = "Redoubt";
  int width = 540;
  int height = 960;
  bool softwareRenderer = false;
  bool verticalSync = true;
};

// SDL's video drivers that open no window anyone can see. SDL falls back to one of them by
// itself when no display can be reached, and the game would then run on unseen; they are used
// only when chosen by name (SDL_VIDEODRIVER, as tests do).
bool ShowsNoWindow(std::string_view videoDriver);
// The video drivers SDL may try when the player chose none: every one SDL offers, in its own
// order, except those that show no window; comma-separated, as SDL_VIDEODRIVER takes them.
std::string VisibleVideoDrivers(const std::vector<std::string>& offered);

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False, with the reason logged, when SDL, the window or every renderer fails, or when there
  // is no display to show the window on.
  bool Open(const WindowSettings& settings);
  bool IsOpen() const { return renderer != nullptr; }
  // The reason the last Open failed.
  const std::string& Error() const { return error; }
  // The name of SDL's video driver in use, or "" while no window is open.
  std::string VideoDriver() const;

  // Replaces out with the events that arrived since the last call.
  void PollEvents(std::vector<WindowEvent>& out);

  Renderer2D& Draw() { return *renderer2D; }
  // Writes what has been drawn since the last Present to path as a PNG of the drawing area's
  // size; false, with the reason in error, when it cannot be read back or written.
  bool SavePng(const std::string& path, std::string& error) const;
  void Present();
  // The drawing area in pixels.
  int Width() const;
  int Height() const;

  // Both only act on a change.
  void SetVerticalSync(bool on);
  void KeepScreenAwake(bool on);

  // A steady clock in seconds, for frame times.
  static double Seconds();
  static void Sleep(double seconds);

 private:
  void Close();
  void AddPointer(std::vector<WindowEvent>& out, WindowEventKind kind, float windowX, float windowY) const;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer2D> renderer2D;
  bool sdlStarted = false;
  bool verticalSync = false;
  bool screenAwake = false;
  bool fingerDown = false;
  long long primaryFinger = 0;
  std::string error;
};

}  // namespace redoubt
