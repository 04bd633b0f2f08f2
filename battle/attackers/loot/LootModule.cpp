#include "battle/attackers/loot/LootModule.h"

#include "battle/attackers/loot/PickupController.h"
#include "core/ItemData.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/content/CoreContentKinds.h"
#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void LootModule::RegisterContent(ContentRegistry& registry) const {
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

void LootModule::RegisterTemplates(ModuleBuild& build) const {
  for (const char* loot : {"Money Loot", "Research Loot"}) {
    build.templates.Register(loot, [](SceneObject& object) {
      object.SetTag("Drop");
      object.AddComponent<PickupController>();
    });
  }
}

void LootModule::Build(SceneStage, ModuleBuild&) const {}

}  // namespace redoubt
