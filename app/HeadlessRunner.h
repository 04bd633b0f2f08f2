#pragma once
// Runs the game without a window: the same scene as the window, at a fixed frame time, for a
// given span of game time. Used by tests, benchmarks and balance runs.

#include "app/CommandLine.h"

namespace redoubt {

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

class Clock;

// Returns the process exit code: 0, or 1 when the content cannot be used.
// The wall clock is read once, at the start; from there the run's clock follows the game time.
int RunHeadless(const Options& options, const Clock& wallClock);

}  // namespace redoubt
