#pragma once
// The feature kinds the content files may hold: FeatureUnlockData, FeatureUnlockListData and the
// conditions UnlockConditionInt, UnlockConditionFloat and UnlockConditionDouble.
//
//   {"kind": "UnlockConditionInt", "name": "redoubtLevel5", "unlockVariable": "redoubtLevel",
//    "unlockValue": 5}
//   {"kind": "FeatureUnlockData", "name": "shopTab", "unlockType": "UnlockFeature",
//    "unlockCondition": "redoubtLevel5", "description": "The shop"}
//
// An unlockValue of -1 needs the second shared value ("unlockIntVariable" ...); without it the
// load fails naming the condition and the field.

#include "core/content/ContentRegistry.h"

namespace redoubt {

void RegisterFeatureContentKinds(ContentRegistry& registry);

}  // namespace redoubt
