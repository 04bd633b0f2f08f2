#pragma once
// The game's window: starts SDL's video, opens a portrait, resizable window with a renderer
// (accelerated, or software when that fails or is asked for), and translates SDL's events into
// WindowEvents. The only class that owns SDL state; one window per process.

#include <memory>
#include <string>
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

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False, with the reason logged, when SDL, the window or every renderer fails.
  bool Open(const WindowSettings& settings);
  bool IsOpen() const { return renderer != nullptr; }
  // The reason the last Open failed.
  const std::string& Error() const { return error; }

  // Replaces out with the events that arrived since the last call.
  void PollEvents(std::vector<WindowEvent>& out);

  Renderer2D& Draw() { return *renderer2D; }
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
