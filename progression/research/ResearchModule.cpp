#include "progression/research/ResearchModule.h"

#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/research/ResearchContentKinds.h"
#include "progression/research/ResearchListData.h"
#include "progression/research/ResearchLoadController.h"
#include "progression/research/ResearchManager.h"
#include "progression/research/ResearchSaveController.h"

namespace redoubt {

void ResearchModule::RegisterContent(ContentRegistry& registry) const { RegisterResearchContentKinds(registry); }

void ResearchModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Managers) return;
  const std::vector<ResearchListData*> lists = build.content.All<ResearchListData>();
  SceneObject& object = build.CreateObject("Research Manager");
  // The loader first: the manager hears that research was loaded from it.
  auto& loader = object.AddComponent<ResearchLoadController>(
      ResearchLoadController::Definition{.researchLists = lists, .clock = &build.clock});
  object.AddComponent<ResearchSaveController>(
      ResearchSaveController::Definition{.researchLists = lists, .clock = &build.clock});
  object.AddComponent<ResearchManager>(ResearchManager::Definition{
      .researchLists = lists, .researchLoadController = &loader, .clock = &build.clock});
}

}  // namespace redoubt
