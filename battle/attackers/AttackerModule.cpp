#include "battle/attackers/AttackerModule.h"

#include "battle/attackers/AttackBehaviorData.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/DefenseBehaviorData.h"
#include "battle/attackers/DodgeDefenseBehaviorData.h"
#include "battle/attackers/MovementBehaviorData.h"
#include "battle/attackers/SimpleDefenseBehaviorData.h"
#include "battle/attackers/SimpleMovementBehaviorData.h"
#include "battle/attackers/SoundData.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

namespace {

const ContentReader::EnumNames<AttackerType> kAttackerTypes = {{"Regular", AttackerType::Regular}, {"Boss", AttackerType::Boss}};
const ContentReader::EnumNames<GameAudioType> kAudioTypes = {{"Sound", GameAudioType::Sound}, {"Music", GameAudioType::Music}};

void ReadAttackerData(AttackerData& data, ContentReader& reader) {
  data.attackerName = reader.GetString("attackerName");
  data.type = reader.GetEnum("type", kAttackerTypes, AttackerType::Regular);
  data.health = reader.GetInt("health", 1);
  data.damage = reader.GetInt("damage", 1);
  data.speed = reader.GetFloat("speed", 1.0f);
  data.scale = reader.GetFloat("scale", 1.0f);
  data.moneyDrop = reader.GetDouble("moneyDrop", 1.0);
  data.researchResourceDrop = reader.GetInt("researchResourceDrop", 1);
  data.experiencePerKill = reader.GetInt("experiencePerKill", 1);
  data.splatDecalSprite = Sprite{reader.GetString("splatDecalSprite", "")};
  data.shadowSprite = Sprite{reader.GetString("shadowSprite", "")};
  data.imageLibrary = Sprite{reader.GetString("imageLibrary", "")};
  data.damageTakenModifier = reader.GetOptionalRef<IntVariable>("damageTakenModifier");
  data.moneyDroppedModifier = reader.GetOptionalRef<IntVariable>("moneyDroppedModifier");
  data.researchResourcesDroppedModifier = reader.GetOptionalRef<IntVariable>("researchResourcesDroppedModifier");
  data.globalExperienceAwardedModifier = reader.GetOptionalRef<DoubleVariable>("globalExperienceAwardedModifier");
  data.globalMoneyDroppedModifier = reader.GetOptionalRef<DoubleVariable>("globalMoneyDroppedModifier");
  data.experienceModifier = reader.GetOptionalRef<FloatVariable>("experienceModifier");
  data.attackBehavior = reader.GetOptionalRef<AttackBehaviorData>("attackBehavior");
  data.defenseBehavior = reader.GetRef<DefenseBehaviorData>("defenseBehavior");
  data.movementBehavior = reader.GetRef<MovementBehaviorData>("movementBehavior");
  data.minWave = reader.GetInt("minWave", 1);
  data.maxWave = reader.GetInt("maxWave", 1);
  data.lootItemList = reader.GetOptionalRefList<ItemData>("lootItemList");
  data.timesKilled = reader.GetOptionalRef<DoubleVariable>("timesKilled");
}

}  // namespace

void AttackerModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<AttackerData>("AttackerData", ReadAttackerData);
  registry.Register<AttackerListData>("AttackerListData", [](AttackerListData& list, ContentReader& reader) {
    list.assetPaths = reader.GetStringList("assetPaths", {});
    list.attackerData = reader.GetRefList<AttackerData>("attackerData");
  });
  registry.Register<SimpleDefenseBehaviorData>("SimpleDefenseBehaviorData");
  registry.Register<DodgeDefenseBehaviorData>("DodgeDefenseBehaviorData");
  registry.Register<SimpleMovementBehaviorData>("SimpleMovementBehaviorData");
  registry.Register<SoundData>("SoundData", [](SoundData& sound, ContentReader& reader) {
    sound.loop = reader.GetBool("loop", false);
    sound.volume = reader.GetFloat("volume", 1.0f);
    sound.spatialBlend = reader.GetFloat("spatialBlend", 1.0f);
    sound.type = reader.GetEnum("type", kAudioTypes, GameAudioType::Sound);
    sound.clip = reader.GetString("clip");
    sound.audioMixerGroup = reader.GetString("audioMixerGroup", "");
  });
}

void AttackerModule::RegisterTemplates(ModuleBuild&) const {}

void AttackerModule::Build(SceneStage, ModuleBuild&) const {}

}  // namespace redoubt
