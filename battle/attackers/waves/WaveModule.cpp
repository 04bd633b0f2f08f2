#include "battle/attackers/waves/WaveModule.h"

#include "battle/attackers/waves/StandInWaveManager.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"

namespace redoubt {

void WaveModule::RegisterContent(ContentRegistry&) const {}

void WaveModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Collaborators) build.links.waveManager = &build.Keep<StandInWaveManager>();
}

}  // namespace redoubt
