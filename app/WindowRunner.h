#pragma once
// Runs the game in its window: the same scene as the headless runner, driven by the real frame
// time, drawn every n-th frame as the game's rendering pace asks, with the player's pointer
// pressing the widgets on screen.

#include <cstdint>
#include <optional>

#include "app/CommandLine.h"

namespace redoubt {

// A frame never counts for more than this, so a stall (a dragged window, a debugger) does not
// hand the game one huge step.
inline constexpr double kMaxWindowFrameTime = 0.25;

class Clock;
class Scene;

struct WindowRunSettings {
  // Ends the run after this many frames as if the player had closed the window.
  std::optional<std::int64_t> maxFrames;
  // Draws in software even where accelerated drawing exists.
  bool softwareRenderer = false;
};

// The window shows its panels all the time, so they are open from the moment the settings and
// the save have been read (both happen in the first frame); until then their toggles would show
// defaults instead of the player's choices.
void OpenShownPanels(Scene& scene);

// Returns the process exit code: 0 when the player closed the window, 1 when the content cannot
// be used or the window cannot open.
int RunWindow(const Options& options, const Clock& wallClock, const WindowRunSettings& settings = {});

}  // namespace redoubt
