#pragma once
// The upgrade kinds the content files may hold: UpgradeData (with its effects written inline),
// UpgradeGroupData and UpgradeListData.
//
//   {"kind": "UpgradeData", "name": "turretDamageUpgrade", "label": "Damage", "description": "...",
//    "currency": "Money", "baseCost": 10,
//    "costModifier": {"operationType": "Multiply", "modifierType": "Constant", "valueModifier": 1.1},
//    "upgrades": [{"name": "Damage", "upgradableValue": "turretDamage",
//                  "upgradeModifier": {"operationType": "Add", "modifierType": "Constant",
//                                      "valueModifier": 1}, "unitOfMeasure": ""}]}
//
// Optional: "maxUpgradeLevel" (0, no maximum), "featureUnlockConditions", "costReduction" (a
// FloatVariable), and per effect "upgradeEveryLevel" (1, at least 1) and "eventToTrigger" (an
// event name). An effect must write an IntVariable, FloatVariable or DoubleVariable.

#include "core/content/ContentRegistry.h"

namespace redoubt {

void RegisterUpgradeContentKinds(ContentRegistry& registry);

}  // namespace redoubt
