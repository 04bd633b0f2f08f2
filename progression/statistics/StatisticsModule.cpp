#include "progression/statistics/StatisticsModule.h"

#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progression/statistics/StatisticsContentKinds.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "progression/statistics/StatisticsManager.h"
#include "progression/statistics/StatisticsPanelController.h"

namespace redoubt {

void StatisticsModule::RegisterContent(ContentRegistry& registry) const { RegisterStatisticsContentKinds(registry); }

namespace {

Button& AddButton(ModuleBuild& build, SceneObject& object, const char* label) {
  build.CreateObject("Label", object).AddComponent<Text>(label);
  return object.AddComponent<Button>();
}

// The window (closed until its button opens it) and the button on the screen that opens it.
void BuildPanel(ModuleBuild& build) {
  auto* groups = build.Require<StatisticsGroupListData>("statisticsGroupsList");
  if (!build.Ok()) return;
  SceneObject& root = build.CreateObject("Statistics Panel");
  SceneObject& window = build.CreateObject("Statistics Window", root);
  build.CreateObject("Title", window).AddComponent<Text>("Statistics");
  SceneObject& scroll = build.CreateObject("Scroll View", window);
  auto& scrollView = scroll.AddComponent<ScrollView>();
  SceneObject& description = build.CreateObject("Description", scroll);
  scrollView.SetContent(&description);
  auto& panel = root.AddComponent<StatisticsPanelController>(StatisticsPanelController::Definition{
      .description = &description.AddComponent<Text>(), .statisticsGroups = groups->StatisticsGroups()});
  if (IWindows* windows = build.links.windows) {
    windows->MakeWindow(window, true, false);
    window.SetActive(false);
    AddButton(build, build.CreateObject("Close Button", window), "X").onClick.AddListener([windows, &window] {
      windows->Close(window);
    });
  }
  AddButton(build, build.CreateObject("Statistics Button"), "Stats").onClick.AddListener([&panel] {
    panel.OpenPanel();
  });
}

}  // namespace

void StatisticsModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Interface) return BuildPanel(build);
  if (stage != SceneStage::Managers) return;
  const StatisticsManager::Definition statistics{
      .statisticsGroupsList = build.Require<StatisticsGroupListData>("statisticsGroupsList")};
  if (!build.Ok()) return;
  build.CreateObject("Statistics Manager").AddComponent<StatisticsManager>(statistics);
}

}  // namespace redoubt
