#pragma once
// The overlay's figures: frames per second of the last frame and of the frames drawn over the
// last half second, the memory the game holds (its resident set), the rendering pace, the time scale and the frame time.

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace redoubt {

class Text;
struct RenderPace;

class DebugTextController : public Component {
 public:
  struct Definition {
    Text* fpsText = nullptr;                  // none: the figures are only counted
    const RenderPace* renderPace = nullptr;  // the pace the figures report; none: the default pace
  };

  explicit DebugTextController(const Definition& definition)
      : fpsText(definition.fpsText), renderPace(definition.renderPace) {}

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
  const RenderPace* renderPace;
  std::uint64_t reservedMemory = 0;  // the recorder's last figure, in bytes: the resident set
  bool started = false;
};

}  // namespace redoubt
