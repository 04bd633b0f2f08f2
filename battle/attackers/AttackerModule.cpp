#include "battle/attackers/AttackerModule.h"

#include "battle/attackers/StandInWaveManager.h"
#include "core/ItemData.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/content/CoreContentKinds.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void AttackerModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<ItemData>("ItemData", [](ItemData& item, ContentReader& reader) {
    item.description = reader.GetString("description");
    item.dropChance = reader.GetFloat("dropChance");
    if (item.dropChance < 0.0f || item.dropChance > 100.0f) reader.Fail("dropChance", "must be from 0 to 100");
    item.isStackable = reader.GetBool("isStackable", false);
    item.sprite = Sprite{reader.GetString("sprite", "")};
    reader.GetTemplate("itemTemplate", item.itemTemplate);
    item.value = reader.GetOptionalRef<CurrencyData>("value");
    item.unlockCondition = reader.GetOptionalRef<FeatureUnlockData>("unlockCondition");
    item.eventToTrigger = ReadEvent(reader, "eventToTrigger");
  });
}

void AttackerModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Collaborators) build.links.waveManager = &build.Keep<StandInWaveManager>();
}

}  // namespace redoubt
