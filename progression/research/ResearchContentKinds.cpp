/*
 * Registers how research items, groups and lists are read from content. Each kind has a reader
 * that fills its fields; items also have a second function that clears the run state. Items refer
 * to currencies and shared variables, groups to items, and lists to groups. Bad values are
 * reported through reader.Fail with the field's name, so pricing and timing can count on a base
 * cost that is not negative and on finite base times.
 */
#include "progression/research/ResearchContentKinds.h"

#include <cmath>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/CoreContentKinds.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchListData.h"

namespace redoubt {

void RegisterResearchContentKinds(ContentRegistry& registry) {
  registry.Register<ResearchData>(
      "ResearchData",
      [](ResearchData& item, ContentReader& reader) {
        item.label = reader.GetString("label");
        item.description = reader.GetString("description", "");
        item.maxUpgradeLevel = reader.GetInt("maxUpgradeLevel", 0);
        if (item.maxUpgradeLevel < 0) reader.Fail("maxUpgradeLevel", "must be 0 (no maximum) or more");
        item.featureUnlockConditions = reader.GetOptionalRefList<FeatureUnlockData>("featureUnlockConditions");
        item.currency = reader.GetRef<CurrencyData>("currency");
        item.baseCost = reader.GetInt("baseCost");
        if (item.baseCost < 0) reader.Fail("baseCost", "must not be negative");
        reader.GetRecord("costIncreaseModifier",
                         [&item](ContentReader& r) { item.costIncreaseModifier = ReadStatModifier(r); });
        item.costModifiers = reader.GetOptionalRefList<DoubleVariable>("costModifiers");
        item.duration = reader.GetFloat("duration", 30.0f);
        // The finite test stands apart because NaN compares false with 0 and would pass the range
        // test alone.
        if (!std::isfinite(item.duration) || item.duration < 0.0f) reader.Fail("duration", "must be 0 seconds or more");
        item.durationIncrease = reader.GetFloat("durationIncrease", 5.0f);
        // A negative increase is accepted: later levels then take less time, and ResearchDuration
        // holds the result at 0.
        if (!std::isfinite(item.durationIncrease)) reader.Fail("durationIncrease", "must be a finite number of seconds");
        item.durationModifiers = reader.GetOptionalRefList<FloatVariable>("durationModifiers");
        item.upgradableValue = reader.GetOptionalRef<DataAsset>("upgradableValue");
        // Checked here because Research picks its action by the target's type and does nothing for
        // a type it does not know. An absent target passes.
        if (item.upgradableValue && !item.HasNumericValue() && !item.CurrencyValue()) {
          reader.Fail("upgradableValue", "\"" + item.upgradableValue->Name() +
                                             "\" must be an IntVariable, FloatVariable, DoubleVariable or CurrencyData");
        }
        reader.GetRecord("upgradeModifier", [&item](ContentReader& r) { item.upgradeModifier = ReadStatModifier(r); });
        item.unitOfMeasure = reader.GetString("unitOfMeasure", "");
        item.eventToTrigger = ReadEvent(reader, "eventToTrigger");
      },
      // A new game starts every research idle at level 0.
      [](ResearchData& item) {
        // Only progress is cleared; the fields filled by the reader stay. Level and the queued
        // count go together, since prices and the level limit use their sum.
        item.Level = 0;
        item.numResearchQueued = 0;
        item.researchInProgress = false;
        item.researchStart = ResearchData::ZeroDate();
        item.elapsedResearchDuration = 0.0f;
      });

  registry.Register<ResearchGroupData>("ResearchGroupData", [](ResearchGroupData& group, ContentReader& reader) {
    group.title = reader.GetString("title");
    group.tier = reader.GetOptionalRef<IntVariable>("tier");
    group.researchResourceDropModifier = reader.GetOptionalRef<IntVariable>("researchResourceDropModifier");
    group.research = reader.GetOptionalRefList<ResearchData>("research");
    // Derived from the items' levels, so it starts at 0 until RecalculateResearchTiers sums them.
    group.totalReserachLevelsInGroup = 0;
  });

  registry.Register<ResearchListData>("ResearchListData", [](ResearchListData& list, ContentReader& reader) {
    ReadListData<FeatureUnlockData>(list, reader);
    list.researchGroups = reader.GetOptionalRefList<ResearchGroupData>("researchGroups");
  });
}

}  // namespace redoubt
