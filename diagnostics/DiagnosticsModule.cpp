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
  overlay.button1 = &build.CreateObject("1", debug).AddComponent<Button>();
  overlay.button2 = &build.CreateObject("2", debug).AddComponent<Button>();
  overlay.button5 = &build.CreateObject("5", debug).AddComponent<Button>();
  build.links.debugOverlay.Set(&debug.AddComponent<DebugController>(overlay));
}

}  // namespace redoubt
