/*
 * Teaches the content registry how to fill the three shop kinds, with one callback per kind that
 * copies named fields into the new asset. Assets are joined by reference: lists point to groups,
 * and groups to items.
 */
#include "progression/shop/ShopContentKinds.h"

#include "core/IntVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/CoreContentKinds.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"

namespace redoubt {

void RegisterShopContentKinds(ContentRegistry& registry) {
  registry.Register<PurchaseData>("PurchaseData", [](PurchaseData& item, ContentReader& reader) {
    item.numberPurchased = reader.GetRef<IntVariable>("numberPurchased");
    item.label = reader.GetString("label");
    // A missing description becomes empty text; the label is read without such a fallback.
    item.description = reader.GetString("description", "");
    item.purchaseLimit = reader.GetRef<IntVariable>("purchaseLimit");
    item.featureUnlockConditions = reader.GetOptionalRefList<FeatureUnlockData>("featureUnlockConditions");
    item.currency = reader.GetRef<CurrencyData>("currency");
    item.baseCost = reader.GetInt("baseCost");
    // The callback fills the modifier only when the record is present; otherwise the item keeps
    // its default-constructed StatModifier.
    reader.GetOptionalRecord("costModifier", [&item](ContentReader& modifier) {
      item.costModifier = ReadStatModifier(modifier);
    });
    item.purchaseTemplate = reader.GetOptionalTemplateName("purchaseTemplate");
  });
  registry.Register<PurchaseGroupData>("PurchaseGroupData", [](PurchaseGroupData& group, ContentReader& reader) {
    group.title = reader.GetString("title");
    group.purchases = reader.GetOptionalRefList<PurchaseData>("purchases");
  });
  registry.Register<PurchaseListData>("PurchaseListData", [](PurchaseListData& list, ContentReader& reader) {
    // The shared helper reads what belongs to the ListData base, so only the groups are handled
    // here.
    ReadListData<FeatureUnlockData>(list, reader);
    list.purchaseGroups = reader.GetOptionalRefList<PurchaseGroupData>("purchaseGroups");
  });
}

}  // namespace redoubt
