#pragma once
// How often the screen is redrawn, and whether the device may dim it. The game's scene holds
// one; its components set it and the window front end reads it each frame (headless, nothing
// is drawn).

namespace redoubt {

struct RenderPace {
  bool verticalSync = true;
  int targetFrameRate = 60;
  // Redraw every n-th frame; the game logic still runs every frame.
  int renderFrameInterval = 1;
  // True keeps the screen awake while the game runs.
  bool screenAlwaysOn = false;
};

}  // namespace redoubt
