#pragma once
// How often and how the screen is drawn: the redraw rate, whether the device may dim it, the
// player's text size and palette. The game's scene holds one; its components set it and the
// window front end reads it each frame (headless, nothing is drawn).

namespace redoubt {

struct RenderPace {
  bool verticalSync = true;
  int targetFrameRate = 60;
  // Redraw every n-th frame; the game logic still runs every frame.
  int renderFrameInterval = 1;
  // True keeps the screen awake while the game runs.
  bool screenAlwaysOn = false;
  // Every interface text is drawn this many times its size (1, 1.25 or 1.5).
  float textScale = 1.0f;
  // Colours chosen to stay apart with any of the common colour deficiencies.
  bool colourBlindPalette = false;
};

}  // namespace redoubt
