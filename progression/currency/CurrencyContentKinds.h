#pragma once
// The asset kinds of the currencies: CurrencyData ("value", "activeSprite", "inactiveSprite",
// "floatingTextIconSprite") and ResearchMaterialData ("spriteActive", "spriteInactive",
// "itemData"). Pictures are written as sprite names.

#include "core/content/ContentRegistry.h"

namespace redoubt {

void RegisterCurrencyContentKinds(ContentRegistry& registry);

}  // namespace redoubt
