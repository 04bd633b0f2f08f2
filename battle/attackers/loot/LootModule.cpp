#include "battle/attackers/loot/LootModule.h"

#include "battle/combat/SoundData.h"
#include "battle/attackers/loot/LootPickupController.h"
#include "battle/attackers/loot/PickupController.h"
#include "battle/attackers/loot/PlantController.h"
#include "core/BoolVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/content/CoreContentKinds.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

namespace {

// Headless the counter's icon stays here, at the top left of the field; the window keeps it
// under the drawn money counter.
constexpr Vector3 kCoinIconPosition{-3.5f, 9.0f, 0.0f};

struct LootLook {
  const char* templateName;
  ShapeKind shape;
  Color color;
};

// A gold coin for money, a violet crystal for research materials.
constexpr LootLook kLootLooks[] = {
    {"Money Loot", ShapeKind::Circle, Color{1.0f, 0.82f, 0.1f, 1.0f}},
    {"Research Loot", ShapeKind::Diamond, Color{0.6f, 0.35f, 1.0f, 1.0f}},
};

void BuildPlants(ModuleBuild& build) {
  // A few plants at the edge of the field, clear of the spawn ring's inside.
  constexpr Vector3 kPlants[] = {{-4.2f, -8.0f, 0.0f}, {4.0f, -6.5f, 0.0f}, {3.6f, 7.2f, 0.0f}};
  for (const Vector3& position : kPlants) {
    SceneObject& plant = build.CreateObject("Plant");
    plant.SetLocalPosition(position);
    plant.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.5f, 0.5f}, Color{0.15f, 0.45f, 0.2f, 1.0f}, 1);
    SceneObject& top = build.CreateObject("Top", plant);
    top.AddComponent<ShapeRenderer>(ShapeKind::Star, Vector2{0.6f, 0.6f}, Color{0.25f, 0.65f, 0.3f, 1.0f}, 2);
    plant.AddComponent<PlantController>(PlantController::Definition{.movementHandle = &top});
  }
}

}  // namespace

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
    item.pickupSoundData = reader.GetOptionalRef<SoundData>("pickupSoundData");
  });
}

void LootModule::RegisterTemplates(ModuleBuild& build) const {
  // The shared values are read when the templates are registered (the content is complete by
  // then); the coin icon when an item is made, since the icon is built later.
  PickupController::Definition pickup;
  pickup.currentWave = build.content.Find<IntVariable>("currentWave");
  pickup.currentGoldRushDropIncrease = build.content.Find<FloatVariable>("currentGoldRushDropIncrease");
  pickup.doubleResources = build.content.Find<BoolVariable>("doubleResources");
  ModuleLinks& links = build.links;
  for (const LootLook& look : kLootLooks) {
    build.templates.Register(look.templateName, [&links, pickup, look](SceneObject& object) {
      object.SetTag("Drop");
      object.SetLayer(LootPickupController::dropLayer);
      object.AddComponent<ShapeRenderer>(look.shape, Vector2{0.3f, 0.3f}, look.color, 20);
      object.AddComponent<CircleArea>(0.2f);
      PickupController::Definition definition = pickup;
      definition.coinIconOnUi = links.coinIcon;
      object.AddComponent<PickupController>(definition);
    });
  }
}

void LootModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage == SceneStage::Collaborators) {
    // After the Redoubt's module has kept the loot's layer from meeting any other: collectors
    // meet loot, and only loot.
    Physics2D& physics = build.scene.Physics();
    physics.SetLayerName(LootPickupController::collectorLayer, "Collector");
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer) {
      physics.SetLayerCollision(LootPickupController::collectorLayer, layer, false);
    }
    physics.SetLayerCollision(LootPickupController::collectorLayer, LootPickupController::dropLayer, true);
    return;
  }
  if (stage != SceneStage::Managers) return;
  LootPickupController::Definition pickup;
  pickup.powerPickupUnlocked = build.Require<IntVariable>("powerPickupUnlocked");
  pickup.dragToPickupUnlocked = build.Require<BoolVariable>("dragToPickUpLoot");
  pickup.pickupRadius = build.Require<FloatVariable>("pickupRadius");
  if (!build.Ok()) return;
  // The icon is a battlefield object of its own, outside the managers, so moving it moves
  // nothing else.
  SceneObject& coinIcon = build.scene.CreateObject("Coin Icon");
  coinIcon.SetPosition(kCoinIconPosition);
  build.links.coinIcon = &coinIcon;
  // Enough of each to start with that steady play takes from the pools and never builds; made
  // once the icon exists, since every item takes the icon it flies to when it is made.
  if (const SceneObject* t = build.templates.Find("Money Loot")) SimplePool::Preload(const_cast<SceneObject&>(*t), 48);
  if (const SceneObject* t = build.templates.Find("Research Loot")) SimplePool::Preload(const_cast<SceneObject&>(*t), 12);
  build.CreateObject("Loot Pickup").AddComponent<LootPickupController>(pickup);
  BuildPlants(build);
}

}  // namespace redoubt
