#pragma once
// The shop's asset kinds: PurchaseData, PurchaseGroupData and PurchaseListData.
//
//   {"kind": "PurchaseData", "name": "dronePurchase", "numberPurchased": "dronesPurchased",
//    "label": "Drone", "description": "...", "purchaseLimit": "droneLimit",
//    "featureUnlockConditions": ["droneUnlock"], "currency": "Money", "baseCost": 500,
//    "costModifier": {"operationType": "Multiply", "modifierType": "Constant", "valueModifier": 1.5},
//    "purchaseTemplate": "Drone"}
//   {"kind": "PurchaseGroupData", "name": "unitsGroup", "title": "Units", "purchases": ["dronePurchase"]}
//   {"kind": "PurchaseListData", "name": "shopList", "title": "Shop", "purchaseGroups": ["unitsGroup"]}
//
// "purchaseTemplate" names a template a module registers (the support units'); it is checked
// once the scene's templates exist. The currency and feature kinds must be registered too
// (RegisterCurrencyContentKinds, RegisterFeatureContentKinds).

#include "core/content/ContentRegistry.h"

namespace redoubt {

void RegisterShopContentKinds(ContentRegistry& registry);

}  // namespace redoubt
