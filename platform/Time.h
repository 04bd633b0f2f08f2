#pragma once
// Frame time of the running scene. Only the debug overlay changes timeScale.

#include <cstdint>

namespace redoubt {

struct Time {
  float deltaTime = 0.0f;          // scaled frame time of the current frame, seconds
  float unscaledDeltaTime = 0.0f;  // frame time before scaling
  float timeScale = 1.0f;
  double time = 0.0;               // scaled seconds since the scene started
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;     // frames started so far; the first frame is 1
};

}  // namespace redoubt
