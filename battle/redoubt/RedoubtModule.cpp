#include "battle/redoubt/RedoubtModule.h"

#include "core/module/ModuleBuild.h"

namespace redoubt {

void RedoubtModule::RegisterContent(ContentRegistry&) const {}

void RedoubtModule::Build(SceneStage, ModuleBuild&) const {}

}  // namespace redoubt
