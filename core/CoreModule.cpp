/*
 * Registers the core content kinds and, in the Spine stage alone, creates the object that carries
 * the event bus; other stages add nothing.
 */
#include "core/CoreModule.h"

#include "core/EventManager.h"
#include "core/content/CoreContentKinds.h"
#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"

namespace redoubt {

void CoreModule::RegisterContent(ContentRegistry& registry) const { RegisterCoreContentKinds(registry); }

void CoreModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Spine) build.CreateObject("Event Manager").AddComponent<EventManager>();
}

}  // namespace redoubt
