#pragma once
// The game's scene as the module list builds it, and what its components point at for as long
// as it lives: the rendering pace the front end follows, the links the modules handed each
// other, what the modules keep (the stand-in wave manager) and the named templates.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AnalyticsLog.h"
#include "app/GameModules.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentLoadResult.h"
#include "core/module/ModuleLinks.h"
#include "platform/RenderPace.h"

namespace redoubt {

class Clock;
class ContentStore;
class Scene;
class SceneObject;
class ScriptedPlayer;
class Storage;

class GameScene {
 public:
  struct Setup {
    const ContentStore& content;
    const Clock& clock;
    Storage* storage = nullptr;  // the data folder; nullptr: the save system's default folder
    bool headless = false;       // no window: nobody watches the screen
  };

  GameScene() = default;
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // Fills an empty scene, once: every module's templates, then the content's references to
  // them checked, then every stage with each of modules in order (a test may name a part). A
  // misspelt template name or a required asset missing from the content is a problem in the
  // result; the build stops at the step that found it and the game must not start. The scene
  // must not outlive this object.
  ContentLoadResult Build(Scene& scene, const Setup& setup,
                          const std::vector<const GameModule*>& modules = GameModules());

  // Adds the scripted player, once the scene is built: with autoplay it plays by the named
  // strategy (kAutoplayStrategies), without it only reports; reportPath (if not empty) is its
  // CSV report.
  ScriptedPlayer& AddScriptedPlayer(Scene& scene, bool autoplay, const std::string& reportPath,
                                    const std::string& strategy = "cheapest");

  RenderPace& Pace() { return renderPace; }
  // The object the window lays out (nullptr before the interface stage).
  SceneObject* UiRoot() const { return uiRoot; }
  // What the modules handed each other; the window places the coin icon and draws the labels.
  const ModuleLinks& Links() const { return links; }
  const TemplateLibrary* Templates() const { return templates ? &*templates : nullptr; }
  // The content the scene was built from (benchmarks place battle objects with it).
  const ContentStore* Content() const { return content; }
  // Where usage events go; nullptr when the data folder is not one on disk.
  AnalyticsLog* Analytics() { return analyticsLog ? &*analyticsLog : nullptr; }

 private:
  RenderPace renderPace;
  ModuleLinks links;
  std::vector<std::shared_ptr<void>> kept;
  std::optional<TemplateLibrary> templates;
  std::optional<AnalyticsLog> analyticsLog;
  const ContentStore* content = nullptr;  // the content the scene was built from
  SceneObject* uiRoot = nullptr;
};

}  // namespace redoubt
