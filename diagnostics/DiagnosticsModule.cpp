#include "diagnostics/DiagnosticsModule.h"

#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "diagnostics/DebugController.h"
#include "diagnostics/DebugTextController.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace redoubt {

void DiagnosticsModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Interface) return;
  SceneObject& debug = build.CreateObject("Debug");
  SceneObject& debugText = build.CreateObject("Debug Text", debug);
  debugText.AddComponent<DebugTextController>(
      DebugTextController::Definition{.fpsText = &debugText.AddComponent<Text>(), .renderPace = &build.renderPace});
  DebugController::Definition overlay{.debugText = &debugText};
  const auto speedButton = [&](const char* name, const char* label) {
    SceneObject& button = build.CreateObject(name, debug);
    build.CreateObject("Label", button).AddComponent<Text>(label);
    return &button.AddComponent<Button>();
  };
  overlay.button1 = speedButton("1", "x1");
  overlay.button2 = speedButton("2", "x2");
  overlay.button5 = speedButton("5", "x5");
  build.links.debugOverlay.Set(&debug.AddComponent<DebugController>(overlay));
}

}  // namespace redoubt
