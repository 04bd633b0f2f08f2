#pragma once
// The overlay's figures: frames per second of the last frame and of the frames drawn over the
// last half second, reserved memory, the rendering pace, the time scale and the frame time.

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace redoubt {

class Text;

class DebugTextController : public Component {
 public:
  explicit DebugTextController(Text* fpsText) : fpsText(fpsText) {}

  // The overlay's text for the current figures.
  std::string Describe() const;
  int RenderedFramesPerSecond() const { return rfps; }

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;
  void Update(float deltaTime) override;

 private:
  TimedRoutine Refresh();
  void StartRefreshing();

  int rfps = 0;
  int ufps = 0;
  float accum = 0.0f;
  int frames = 0;
  Text* fpsText;
  std::uint64_t reservedMemory = 0;  // the recorder's last figure, in bytes
  bool started = false;
};

}  // namespace redoubt
