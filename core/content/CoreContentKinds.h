#pragma once
// The asset kinds of the core (shared values, formulas, panel lists) and the readers of the core
// records other kinds embed (StatModifier, the ListData fields).

#include "core/Event.h"
#include "core/ListData.h"
#include "core/StatModifier.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"

namespace redoubt {

// IntVariable, FloatVariable, DoubleVariable, BoolVariable (field "InitialValue"),
// ExperienceToReachNextLevel, LevelUpMaxHealthIncrease, LevelUpMoneyReward,
// RedoubtMaxHealthValueModifier, StartingMoneyValueModifier and PanelListData.
void RegisterCoreContentKinds(ContentRegistry& registry);

// A StatModifier written as a record: {"operationType": "Add", "modifierType": "Constant",
// "valueModifier": 1.5, "valueModifierFormulaDouble": "startingMoneyFormula"}.
StatModifier ReadStatModifier(ContentReader& reader);

// An event written by its name ("OnCurrencyValueChanged"); an absent field is Event::None.
Event ReadEvent(ContentReader& reader, std::string_view field);

// The fields every list-shaped asset shares: "title" and the optional "featureUnlockData".
// Instantiated by the list kinds, which know the feature asset type.
template <class TFeature = FeatureUnlockData>
void ReadListData(ListData& list, ContentReader& reader) {
  list.title = reader.GetString("title");
  list.featureUnlockData = reader.GetOptionalRef<TFeature>("featureUnlockData");
}

}  // namespace redoubt
