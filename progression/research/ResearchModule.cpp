/*
 * Creates the research objects of a scene in two stages. The Interface stage makes the info panel
 * and publishes its root through build.links, where other builders can find it. The Managers stage
 * puts the loader, the saver and the manager on one object, all given the same lists and clock so
 * that they work on the same items. Other stages create nothing.
 */
#include "progression/research/ResearchModule.h"

#include "core/BoolVariable.h"
#include "core/interfaces/IWindows.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/research/ResearchContentKinds.h"
#include "progression/research/ResearchInfoPanelController.h"
#include "progression/research/ResearchListData.h"
#include "progression/research/ResearchLoadController.h"
#include "progression/research/ResearchManager.h"
#include "progression/research/ResearchSaveController.h"

namespace redoubt {

void ResearchModule::RegisterContent(ContentRegistry& registry) const { RegisterResearchContentKinds(registry); }

void ResearchModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Interface) {
    // The window that explains an Alien group's drop, opened from the group headings.
    SceneObject& root = build.CreateObject("Research Info Panel");
    SceneObject& content = build.CreateObject("Content", root);
    Text& title = build.CreateObject("Title", content).AddComponent<Text>();
    Text& description = build.CreateObject("Description", content).AddComponent<Text>();
    // The controller sits on the root while the texts sit under the content object. No Gold Rush
    // source is passed, so goldRushSkillData starts out empty.
    root.AddComponent<ResearchInfoPanelController>(ResearchInfoPanelController::Definition{
        .titleText = &title, .descriptionText = &description, .doubleResources = build.content.Find<BoolVariable>("doubleResources")});
    // Without a window service the panel is still created and linked, but gets no close button.
    if (IWindows* windows = build.links.windows) {
      windows->MakeWindow(content, true, false);
      // Closed until a heading opens it.
      content.SetActive(false);
      SceneObject& close = build.CreateObject("Close Button", content);
      build.CreateObject("Label", close).AddComponent<Text>("X");
      // The listener holds the service pointer and a reference to content, so both must live as
      // long as the button can be clicked.
      close.AddComponent<Button>().onClick.AddListener([windows, &content] { windows->Close(content); });
    }
    build.links.researchInfoPanel = &root;
    return;
  }
  if (stage != SceneStage::Managers) return;
  const std::vector<ResearchListData*> lists = build.content.All<ResearchListData>();
  SceneObject& object = build.CreateObject("Research Manager");
  // The loader first: the manager hears that research was loaded from it.
  auto& loader = object.AddComponent<ResearchLoadController>(
      ResearchLoadController::Definition{.researchLists = lists, .clock = &build.clock});
  object.AddComponent<ResearchSaveController>(
      ResearchSaveController::Definition{.researchLists = lists, .clock = &build.clock});
  // The manager keeps a plain pointer to the loader, which has to outlive its use there; sharing
  // one object ties the two together.
  object.AddComponent<ResearchManager>(ResearchManager::Definition{
      .researchLists = lists, .researchLoadController = &loader, .clock = &build.clock});
}

}  // namespace redoubt
