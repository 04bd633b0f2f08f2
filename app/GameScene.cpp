#include "app/GameScene.h"

#include <utility>

#include "app/ScriptedPlayer.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleBuild.h"
#include "platform/FileStorage.h"
#include "platform/Scene.h"

namespace redoubt {

namespace {

struct Stage {
  SceneStage stage;
  const char* root;  // the object the stage's objects go under; nullptr: the top of the scene
};

// In the scene's order; "UI" is what the window lays out.
constexpr Stage kStages[] = {
    {SceneStage::Collaborators, nullptr},
    {SceneStage::Spine, nullptr},
    {SceneStage::Managers, "Managers"},
    {SceneStage::Interface, "UI"},
};

}  // namespace

ContentLoadResult GameScene::Build(Scene& scene, const Setup& setup, const std::vector<const GameModule*>& modules) {
  ContentLoadResult result;
  content = &setup.content;
  links.headless = setup.headless;
  // The analytics log sits beside the saves. Only a folder on disk keeps one: the in-memory
  // folders of tests have nothing to append to, and a scene without a folder of its own must
  // not write into the user's.
  if (auto* folder = dynamic_cast<FileStorage*>(setup.storage)) {
    analyticsLog.emplace(folder->Folder() / AnalyticsLog::fileName, setup.clock);
    links.analytics = &*analyticsLog;
  }
  templates.emplace(scene);
  const ModuleBuild::Run run{scene,        setup.content, *templates, links,
                             setup.clock,  setup.storage, renderPace, kept};
  {
    ModuleBuild build(run, nullptr, result);
    // Like the content kinds, every module's templates exist whatever part of the scene is built,
    // so that the content's references to them always hold.
    for (const GameModule* module : GameModules()) module->RegisterTemplates(build);
  }
  if (!result.Ok()) return result;
  result = templates->Check(setup.content);
  if (!result.Ok()) return result;

  for (const Stage& stage : kStages) {
    SceneObject* root = stage.root ? &scene.CreateObject(stage.root) : nullptr;
    if (stage.stage == SceneStage::Interface) uiRoot = root;
    ModuleBuild build(run, root, result);
    for (const GameModule* module : modules) module->Build(stage.stage, build);
    if (!result.Ok()) return result;
  }
  return result;
}

}  // namespace redoubt

namespace redoubt {

ScriptedPlayer& GameScene::AddScriptedPlayer(Scene& scene, bool autoplay, const std::string& reportPath,
                                             const std::string& strategy) {
  ScriptedPlayer::Definition definition = ScriptedPlayer::DefinitionFrom(*content);
  definition.autoplay = autoplay;
  definition.strategy = strategy;
  definition.reportPath = reportPath;
  definition.missionsWindow = links.missionsWindow;
  definition.rewardButtons = links.rewardButtons;
  return scene.CreateObject("Scripted Player").AddComponent<ScriptedPlayer>(std::move(definition));
}

}  // namespace redoubt
