/*
 * Reads the hints from content and, at the interface stage, builds the strip and the controller
 * that drives it. Build first collects everything the controller needs in one Definition, then
 * creates the objects, since the controller takes its pointers at construction.
 */
#include "ui/hints/HintsModule.h"

#include "battle/attackers/waves/AttackerSpawnerData.h"
#include "core/IntVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "progression/upgrades/UpgradeData.h"
#include "session/SettingData.h"
#include "ui/hints/HintController.h"
#include "ui/hints/HintData.h"

namespace redoubt {

void HintsModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<HintData>("HintData", [](HintData& hint, ContentReader& reader) {
    hint.text = reader.GetString("text");
    hint.trigger = reader.GetEnum<HintTrigger>("trigger", {{"LootDropped", HintTrigger::LootDropped},
                                                           {"LootPickedUp", HintTrigger::LootPickedUp},
                                                           {"EnragedWave", HintTrigger::EnragedWave},
                                                           {"BossWave", HintTrigger::BossWave},
                                                           {"LevelUp", HintTrigger::LevelUp},
                                                           {"Fall", HintTrigger::Fall}});
    // The goal may be left out: such a hint ends only when its time is up or hints are switched
    // off.
    hint.goal = reader.GetEnum<HintGoal>("goal",
                                         {{"None", HintGoal::None},
                                          {"LootPickedUp", HintGoal::LootPickedUp},
                                          {"UpgradeBought", HintGoal::UpgradeBought},
                                          {"LevelGained", HintGoal::LevelGained}},
                                         HintGoal::None);
    // For UpgradeBought without an upgrade, the goal never counts as reached and the time limit
    // ends the hint.
    hint.upgrade = reader.GetOptionalRef<UpgradeData>("upgrade");
    hint.seconds = reader.GetFloat("seconds", 8.0f);
  });
}

void HintsModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Interface) return;
  HintController::Definition hints;
  hints.settingData = build.Require<SettingData>("settings");
  hints.attackerBoostWave = build.Require<IntVariable>("attackerBoostWave");
  // Both required items are looked up before this check, and nothing is created if the build has
  // failed.
  if (!build.Ok()) return;
  // The order of this list decides which waiting hint shows first.
  for (const HintData* hint : build.content.All<HintData>()) hints.hints.push_back(hint);
  // Without a spawner in the content, the Definition's default of 5 stays.
  if (const auto* spawner = build.content.Find<AttackerSpawnerData>("attackerSpawner")) hints.bossWave = spawner->bossWave;
  // The button is hidden until a level is earned, so it is found under its active parent.
  if (const SceneObject* leveling = build.scene.FindByName("Leveling")) {
    hints.levelUpButton = leveling->FindChild("Level Up Button");
  }

  SceneObject& box = build.CreateObject("Hint");
  hints.box = &box;
  hints.text = &box.AddComponent<Text>("");
  // The controller sits on an object of its own, so hiding the strip leaves the controller's
  // object active.
  build.CreateObject("Hints").AddComponent<HintController>(hints);
}

}  // namespace redoubt
