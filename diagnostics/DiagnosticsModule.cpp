#include "diagnostics/DiagnosticsModule.h"

#include <vector>

#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "diagnostics/DebugController.h"
#include "diagnostics/DebugTextController.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

// The interface is drawn in child order and the figures are built last: the underlay and
// everything after it (the bottom menu, the windows) move behind the figures, so an open window
// and the dimming lie over them rather than under them.
void KeepUnderTheWindows(SceneObject& debug) {
  SceneObject* ui = debug.Parent();
  if (ui == nullptr) return;
  std::vector<SceneObject*> later;
  bool afterUnderlay = false;
  for (SceneObject* child : ui->Children()) {
    afterUnderlay = afterUnderlay || child->Name() == "Modal Window Underlay";
    if (afterUnderlay && child != &debug) later.push_back(child);
  }
  for (SceneObject* child : later) {
    child->SetParent(nullptr, false);
    child->SetParent(ui, false);
  }
}

}  // namespace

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
  KeepUnderTheWindows(debug);
}

}  // namespace redoubt
