/*
 * Teaches the content registry to read greetings and, when the scene is built, hands the loaded
 * ones to a new manager object.
 */
#include "progression/greetings/GreetingModule.h"

#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/greetings/GreetingData.h"
#include "progression/greetings/GreetingManager.h"

namespace redoubt {

void GreetingModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<GreetingData>("GreetingData",
                                  [](GreetingData& greeting, ContentReader& reader) { greeting.text = reader.GetString("text"); });
}

void GreetingModule::Build(SceneStage stage, ModuleBuild& build) const {
  // Build takes the stage as an argument; without this test each further stage it is called for
  // would add another manager, and every greeting would be logged repeatedly.
  if (stage != SceneStage::Managers) return;
  build.CreateObject("Greeting Manager").AddComponent<GreetingManager>(GreetingManager::Definition{
      .greetings = build.content.All<GreetingData>()});
}

}  // namespace redoubt
