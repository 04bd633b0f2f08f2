/*
 * Connects the shop to game start-up by registering its content kinds and creating the object that
 * carries its manager.
 */
#include "progression/shop/ShopModule.h"

#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseManager.h"
#include "progression/shop/ShopContentKinds.h"

namespace redoubt {

void ShopModule::RegisterContent(ContentRegistry& registry) const { RegisterShopContentKinds(registry); }

void ShopModule::Build(SceneStage stage, ModuleBuild& build) const {
  // Without this check, a call for another stage would create a second manager answering the same
  // events.
  if (stage != SceneStage::Managers) return;
  build.CreateObject("Purchase Manager").AddComponent<PurchaseManager>(PurchaseManager::Definition{
      .purchaseList = build.content.All<PurchaseListData>()});
}

}  // namespace redoubt
