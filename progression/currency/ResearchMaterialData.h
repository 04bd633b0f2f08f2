#pragma once
// A research material: its two icons and the loot item through which it drops. Its amount is
// the item's currency.

#include "core/DataAsset.h"
#include "core/ItemData.h"
#include "platform/Sprite.h"

namespace redoubt {

class CurrencyData;

class ResearchMaterialData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const Sprite& SpriteActive() const { return spriteActive; }
  const Sprite& SpriteInactive() const { return spriteInactive; }
  // The material's currency, read and written through its loot item (none without an item).
  CurrencyData* Amount() const { return itemData ? itemData->value : nullptr; }
  void SetAmount(CurrencyData* currency) {
    if (itemData) itemData->value = currency;
  }

  Sprite spriteActive;
  Sprite spriteInactive;
  ItemData* itemData = nullptr;
};

}  // namespace redoubt
