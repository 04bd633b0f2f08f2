#pragma once
// A currency: its amount is a shared DoubleVariable that every earner and spender writes
// directly, and its asset name is its identity in the save file and on screen. Money is the
// currency named exactly "Money".

#include "core/DataAsset.h"
#include "core/DoubleVariable.h"
#include "platform/Sprite.h"

namespace redoubt {

class CurrencyData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  DoubleVariable* Value() const { return value; }
  const Sprite& ActiveSprite() const { return activeSprite; }
  const Sprite& InactiveSprite() const { return inactiveSprite; }
  const Sprite& FloatingTextIconSprite() const { return floatingTextIconSprite; }

  // The amount held; fractional, and no lower bound is enforced here.
  DoubleVariable* value = nullptr;
  Sprite activeSprite;            // next to a price that can be paid
  Sprite inactiveSprite;          // next to a price that cannot be paid
  Sprite floatingTextIconSprite;  // in floating pick-up texts
};

}  // namespace redoubt
