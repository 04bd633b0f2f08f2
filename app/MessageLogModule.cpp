/*
 * Adds one object carrying the message log at the Spine stage, and nothing at other stages.
 */
#include "app/MessageLogModule.h"

#include "app/MessageLog.h"
#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"

namespace redoubt {

void MessageLogModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Spine) build.CreateObject("Message Log").AddComponent<MessageLog>();
}

}  // namespace redoubt
