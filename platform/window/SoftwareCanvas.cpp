/*
 * Draws into a 32-bit surface in memory through SDL's software renderer, which a Renderer2D wraps.
 * The constructor stops at the first step that fails, so a null renderer2D marks an unusable
 * canvas. FromPng copies a loaded picture onto such a surface, and Pixel reads straight from its
 * memory.
 */
#include "platform/window/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

namespace redoubt {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width(width), height(height) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) return;
  renderer2D = std::make_unique<Renderer2D>(renderer);
}

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::FromPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return nullptr;
  auto canvas = std::make_unique<SoftwareCanvas>(loaded->w, loaded->h);
  const bool copied = canvas->surface != nullptr && SDL_BlitSurface(loaded, nullptr, canvas->surface, nullptr) == 0;
  SDL_FreeSurface(loaded);
  if (!copied) return nullptr;
  return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
  // Goes first, as it was built on the SDL renderer, which in turn draws into the surface.
  renderer2D.reset();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (surface != nullptr) SDL_FreeSurface(surface);
}

Rgba SoftwareCanvas::Pixel(int x, int y) const {
  if (surface == nullptr || x < 0 || y < 0 || x >= width || y >= height) return {};
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  Uint32 value = 0;
  // RGBA32 takes 4 bytes a pixel, while pitch is the row's length in bytes.
  SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  Rgba out;
  SDL_GetRGBA(value, surface->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

}  // namespace redoubt
