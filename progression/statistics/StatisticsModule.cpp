#include "progression/statistics/StatisticsModule.h"

#include <algorithm>
#include <string>

#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progression/statistics/StatisticsContentKinds.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "progression/statistics/StatisticsManager.h"
#include "progression/statistics/RealtimeStatOutputController.h"
#include "progression/statistics/StatisticsPanelController.h"

namespace redoubt {

void StatisticsModule::RegisterContent(ContentRegistry& registry) const { RegisterStatisticsContentKinds(registry); }

namespace {

Button& AddButton(ModuleBuild& build, SceneObject& object, const char* label) {
  build.CreateObject("Label", object).AddComponent<Text>(label);
  return object.AddComponent<Button>();
}

// A label is drawn centred in its box, so the scrolled list of figures gets a box as tall as its
// lines: it starts at the top and scrolls as far as it goes.
void FitToLines(Text& text) {
  auto* box = text.Object().GetComponent<RectTransform>();
  if (box == nullptr) return;
  const std::string shown = text.PlainText();
  const auto lines = 1 + std::count(shown.begin(), shown.end(), '\n');
  constexpr float lineHeight = 1.25f;  // of the font size, with the typeface's own spacing
  box->offsetMax.y = box->offsetMin.y + (static_cast<float>(lines) * lineHeight + 1.0f) * text.FontSize();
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
  Text& text = *description.GetComponent<Text>();
  const auto open = [&panel, &text] {
    panel.OpenPanel();
    FitToLines(text);
  };
  AddButton(build, build.CreateObject("Statistics Button"), "Stats").onClick.AddListener(open);
  build.links.menuPages.push_back(MenuPage{.title = "Statistics", .open = open});

  // Damage and money per second, over the field while a wave is fought.
  auto& readout = build.CreateObject("Realtime Stats").AddComponent<Text>("DPS: 0 \nMPS: 0");
  readout.Object().AddComponent<RealtimeStatOutputController>(RealtimeStatOutputController::Definition{.dpsText = &readout});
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
