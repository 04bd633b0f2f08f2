#include "diagnostics/DebugTextController.h"

#include <charconv>

#include "platform/ProcessMemory.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// A float's shortest text that reads back to it ("5", "0.016666668"), as figures are shown.
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const RenderPace& PaceOrDefault(const RenderPace* pace) {
  static const RenderPace defaults;
  return pace ? *pace : defaults;
}

int Truncate(float value) {
  // Frame rates of a paused or first frame have no sensible figure; show 0 rather than
  // converting infinity.
  if (!(value < 2147483647.0f && value > -2147483648.0f)) return 0;
  return static_cast<int>(value);
}

}  // namespace

void DebugTextController::OnFirstFrame() {
  started = true;
  // The resident set, not the address space: with the sanitizers the process reserves
  // terabytes it never touches, and even without them the figure says nothing of the game.
  reservedMemory = ResidentMemoryBytes();
  StartRefreshing();
}

void DebugTextController::OnEnabled() {
  // Hiding the overlay stops its routine; showing it again picks the refresh up.
  if (started) StartRefreshing();
}

void DebugTextController::StartRefreshing() { StartRoutine(Refresh()); }

void DebugTextController::Update(float) {
  const Time& time = GetTime();
  // Real frame time: with the time scale at 5 the rendered rate reads five times as high.
  const float frameTime = time.unscaledDeltaTime;
  ufps = Truncate(1.0f / frameTime);
  const int interval = PaceOrDefault(renderPace).renderFrameInterval;
  const bool rendered = interval <= 1 || time.frameCount % interval == 0;
  if (rendered) accum += time.timeScale / frameTime;
  frames += 1;
  rfps = Truncate(accum) / frames;
}

std::string DebugTextController::Describe() const {
  const Time& time = GetTime();
  const RenderPace& pace = PaceOrDefault(renderPace);
  const float frameTime = time.unscaledDeltaTime;
  const int effective = pace.renderFrameInterval > 0 ? pace.targetFrameRate / pace.renderFrameInterval : 0;
  std::string text;
  text += "UFPS: " + std::to_string(ufps) + " (" + std::to_string(Truncate(frameTime * 1000.0f)) + "ms)\n";
  text += "RFPS: " + std::to_string(rfps) + "\n";
  text += "Mem: " + std::to_string(reservedMemory / 1024) + " KB\n";
  text += "vSyncCount: " + std::to_string(pace.verticalSync ? 1 : 0) + "\n";
  text += "Target FPS: " + std::to_string(pace.targetFrameRate) + "\n";
  text += "Rend Frm Intrvl: " + std::to_string(pace.renderFrameInterval) + "\n";
  text += "Time scale: " + FloatText(time.timeScale) + "\n";
  text += "Eff FPS: " + std::to_string(effective) + "\n";
  text += "Delta T: " + FloatText(frameTime);
  return text;
}

TimedRoutine DebugTextController::Refresh() {
  for (;;) {
    accum = 0.0f;
    frames = 0;
    reservedMemory = ResidentMemoryBytes();
    if (fpsText) fpsText->SetText(Describe());
    co_await WaitSeconds{0.5f};
  }
}

}  // namespace redoubt
