/*
 * Teaches the content registry to fill upgrades, upgrade groups and upgrade lists from their
 * records, reporting values outside the allowed range through the reader. Lists refer to groups
 * and groups to upgrades by reference, while an upgrade's effects are read in place by ReadEffect
 * and belong to that upgrade alone.
 */
#include "progression/upgrades/UpgradeContentKinds.h"

#include <string>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/CoreContentKinds.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"

namespace redoubt {
namespace {

void ReadEffect(Upgrade& effect, ContentReader& reader) {
  effect.upgradeEveryLevel = reader.GetInt("upgradeEveryLevel", 1);
  if (effect.upgradeEveryLevel < 1) reader.Fail("upgradeEveryLevel", "must be at least 1");
  effect.name = reader.GetString("name");
  effect.upgradableValue = reader.GetRef<VariableBase>("upgradableValue");
  // The reference accepts any VariableBase, which is wider than the three numeric types an effect
  // can write, hence this second check. The null test comes first because the message dereferences
  // the value.
  if (effect.upgradableValue && !effect.HasNumericValue()) {
    reader.Fail("upgradableValue", "\"" + effect.upgradableValue->Name() +
                                       "\" must be an IntVariable, FloatVariable or DoubleVariable");
  }
  reader.GetRecord("upgradeModifier", [&effect](ContentReader& r) { effect.upgradeModifier = ReadStatModifier(r); });
  effect.unitOfMeasure = reader.GetString("unitOfMeasure", "");
  effect.eventToTrigger = ReadEvent(reader, "eventToTrigger");
}

}  // namespace

void RegisterUpgradeContentKinds(ContentRegistry& registry) {
  // The second function resets Level directly instead of through SetLevel, so it writes no effect
  // value and raises no event.
  registry.Register<UpgradeData>(
      "UpgradeData",
      [](UpgradeData& upgrade, ContentReader& reader) {
        upgrade.label = reader.GetString("label");
        upgrade.description = reader.GetString("description", "");
        upgrade.maxUpgradeLevel = reader.GetInt("maxUpgradeLevel", 0);
        // A maximum of 0 passes and makes HighestLevel fall back to levelBound.
        if (upgrade.maxUpgradeLevel < 0) reader.Fail("maxUpgradeLevel", "must be 0 (no maximum) or more");
        upgrade.featureUnlockConditions = reader.GetOptionalRefList<FeatureUnlockData>("featureUnlockConditions");
        upgrade.currency = reader.GetRef<CurrencyData>("currency");
        upgrade.baseCost = reader.GetInt("baseCost");
        if (upgrade.baseCost < 0) reader.Fail("baseCost", "must not be negative");
        reader.GetRecord("costModifier", [&upgrade](ContentReader& r) { upgrade.costModifier = ReadStatModifier(r); });
        // Left null when absent, in which case AddPrices takes nothing off the total.
        upgrade.costReduction = reader.GetOptionalRef<FloatVariable>("costReduction");
        // The callback below appends, so without this a second read into the same object would
        // keep the old effects beside the new ones.
        upgrade.upgrades.clear();
        reader.GetOptionalRecordList("upgrades", [&upgrade](ContentReader& r, std::size_t) {
          upgrade.upgrades.emplace_back();
          // The effect is filled in place through back(), which stays valid because nothing is
          // appended until ReadEffect returns.
          ReadEffect(upgrade.upgrades.back(), r);
        });
      },
      // A new game starts every upgrade at level 0 with its values at their initial values.
      [](UpgradeData& upgrade) { upgrade.Level = 0; });

  registry.Register<UpgradeGroupData>("UpgradeGroupData", [](UpgradeGroupData& group, ContentReader& reader) {
    group.title = reader.GetString("title");
    group.upgrades = reader.GetOptionalRefList<UpgradeData>("upgrades");
  });

  registry.Register<UpgradeListData>("UpgradeListData", [](UpgradeListData& list, ContentReader& reader) {
    // Fills the part shared with other lists; only the groups are specific to this kind.
    ReadListData<FeatureUnlockData>(list, reader);
    list.upgradeGroups = reader.GetOptionalRefList<UpgradeGroupData>("upgradeGroups");
  });
}

}  // namespace redoubt
