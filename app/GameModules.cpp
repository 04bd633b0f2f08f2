/*
 * Holds the one list of modules and hands it out whole or picked by name. MakeModules creates the
 * objects in build order, GameModules keeps them and exposes plain pointers, and GameModulesNamed
 * filters that same list. Whoever loops over the result, to collect content files or build a scene
 * stage, therefore meets the modules in the same order.
 */
#include "app/GameModules.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/MessageLogModule.h"
#include "battle/attackers/AttackerModule.h"
#include "battle/attackers/loot/LootModule.h"
#include "battle/attackers/waves/SpawnableAttackerKinds.h"
#include "battle/attackers/waves/WaveModule.h"
#include "battle/redoubt/RedoubtModule.h"
#include "battle/weapons/WeaponModule.h"
#include "battle/weapons/skills/SkillModule.h"
#include "battle/weapons/units/UnitModule.h"
#include "core/CoreModule.h"
#include "diagnostics/DiagnosticsModule.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyModule.h"
#include "progression/features/FeatureModule.h"
#include "progression/missions/MissionModule.h"
#include "progression/prestige/PrestigeModule.h"
#include "progression/research/ResearchModule.h"
#include "progression/shop/ShopModule.h"
#include "progression/statistics/StatisticsModule.h"
#include "progression/upgrades/UpgradeModule.h"
#include "session/SessionModule.h"
#include "session/ads/AdsModule.h"
#include "session/offline/OfflineModule.h"
#include "ui/UiModule.h"
#include "ui/hints/HintsModule.h"
#include "ui/menus/MenusModule.h"

namespace redoubt {

namespace {

// The order in which the scene is built, stage by stage, and so the order in which the
// managers hear each event: the loader of the features before their manager, the shop after
// the features, the panels after every manager. A new subsystem is one line here.
std::vector<std::unique_ptr<const GameModule>> MakeModules() {
  std::vector<std::unique_ptr<const GameModule>> modules;
  modules.push_back(std::make_unique<CoreModule>());
  modules.push_back(std::make_unique<MessageLogModule>());
  modules.push_back(std::make_unique<SessionModule>());
  modules.push_back(std::make_unique<CurrencyModule>());
  modules.push_back(std::make_unique<StatisticsModule>());
  modules.push_back(std::make_unique<FeatureModule>());
  modules.push_back(std::make_unique<UpgradeModule>());
  modules.push_back(std::make_unique<ShopModule>());
  modules.push_back(std::make_unique<MissionModule>());
  modules.push_back(std::make_unique<ResearchModule>());
  modules.push_back(std::make_unique<RedoubtModule>());
  modules.push_back(std::make_unique<AttackerModule>());
  modules.push_back(std::make_unique<LootModule>());
  modules.push_back(std::make_unique<WaveModule>());
  modules.push_back(std::make_unique<WeaponModule>());
  modules.push_back(std::make_unique<SkillModule>());
  modules.push_back(std::make_unique<UnitModule>());
  // Nothing is read while the list is made: the function looks up the spawnable kinds only when it
  // is called with a ModuleBuild.
  modules.push_back(std::make_unique<OfflineModule>(
      [](ModuleBuild& build) { return ReadSpawnableKinds(build, "attackerSpawner"); }));
  modules.push_back(std::make_unique<PrestigeModule>());
  modules.push_back(std::make_unique<MenusModule>());
  modules.push_back(std::make_unique<UiModule>());
  modules.push_back(std::make_unique<HintsModule>());
  modules.push_back(std::make_unique<AdsModule>());
  modules.push_back(std::make_unique<DiagnosticsModule>());
  return modules;
}

}  // namespace

const std::vector<const GameModule*>& GameModules() {
  // Both lists are made once, on the first call, and in this order, since the second is filled
  // from the first. The unique_ptrs own the modules and are never touched again, so the plain
  // pointers hold until the program ends.
  static const std::vector<std::unique_ptr<const GameModule>> owned = MakeModules();
  static const std::vector<const GameModule*> modules = [] {
    std::vector<const GameModule*> list;
    for (const auto& module : owned) list.push_back(module.get());
    return list;
  }();
  return modules;
}

std::vector<const GameModule*> GameModulesNamed(std::initializer_list<std::string_view> names) {
  std::vector<const GameModule*> chosen;
  // Walking the full list instead of the names keeps the build order and takes a module once even
  // if its name is given twice. Asking for a later module before an earlier one still returns the
  // earlier one first.
  for (const GameModule* module : GameModules()) {
    if (std::find(names.begin(), names.end(), module->Name()) != names.end()) chosen.push_back(module);
  }
  // A second pass finds the names that matched nothing. Each is logged and the modules that did
  // match are still returned, so a list of only unknown names gives an empty result, as does an
  // empty list, which logs nothing.
  for (std::string_view name : names) {
    const auto named = [name](const GameModule* module) { return module->Name() == name; };
    if (std::none_of(chosen.begin(), chosen.end(), named)) {
      Log::Error("There is no game module named \"" + std::string(name) + "\".");
    }
  }
  return chosen;
}

}  // namespace redoubt
