/*
 * Passes text to and from the clipboard through SDL, reporting a missing, failed or empty text
 * alike as no value.
 */
#include "platform/window/SystemClipboard.h"

#include <SDL.h>

namespace redoubt {

bool SystemClipboard::Available() const { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::optional<std::string> SystemClipboard::Text() const {
  if (!Available() || !SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  std::string copied(text);
  // SDL allocated this text, so SDL_free has to release it.
  SDL_free(text);
  if (copied.empty()) return std::nullopt;
  return copied;
}

bool SystemClipboard::SetText(const std::string& text) {
  return Available() && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace redoubt
