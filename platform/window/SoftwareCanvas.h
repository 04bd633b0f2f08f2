#pragma once
// A drawing area in memory with its own software renderer: what the window would show, drawn
// without any video driver, and read back pixel by pixel. Tests of the drawing use it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/Renderer2D.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace redoubt {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba&) const = default;
};

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  // A canvas holding the picture in a PNG file; nullptr when it cannot be read.
  static std::unique_ptr<SoftwareCanvas> FromPng(const std::string& path);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // False (and nothing drawn) when SDL cannot make the surface or its renderer.
  bool Ok() const { return renderer2D != nullptr; }
  Renderer2D& Draw() { return *renderer2D; }
  // The pixel at column x, row y from the top-left corner; transparent black outside.
  Rgba Pixel(int x, int y) const;
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  int width;
  int height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer2D> renderer2D;
};

}  // namespace redoubt
