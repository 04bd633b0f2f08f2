/*
 * Tells the content registry how to fill the two kinds of currency asset, each through a callback
 * that copies fields from the reader into the object it is handed. Sprites all go through one
 * helper, while links to other assets are asked for by their type.
 */
#include "progression/currency/CurrencyContentKinds.h"

#include "core/DoubleVariable.h"
#include "core/ItemData.h"
#include "core/content/ContentReader.h"
#include "progression/currency/CurrencyData.h"
#include "progression/currency/ResearchMaterialData.h"

namespace redoubt {
namespace {

Sprite ReadSprite(ContentReader& reader, std::string_view field) { return Sprite{reader.GetString(field, "")}; }

}  // namespace

void RegisterCurrencyContentKinds(ContentRegistry& registry) {
  // The quoted kind and field names are the keys looked up in the content, so renaming one here
  // means changing the content data too.
  registry.Register<CurrencyData>("CurrencyData", [](CurrencyData& currency, ContentReader& reader) {
    currency.value = reader.GetRef<DoubleVariable>("value");
    currency.activeSprite = ReadSprite(reader, "activeSprite");
    currency.inactiveSprite = ReadSprite(reader, "inactiveSprite");
    currency.floatingTextIconSprite = ReadSprite(reader, "floatingTextIconSprite");
  });
  registry.Register<ResearchMaterialData>(
      "ResearchMaterialData", [](ResearchMaterialData& material, ContentReader& reader) {
        material.spriteActive = ReadSprite(reader, "spriteActive");
        material.spriteInactive = ReadSprite(reader, "spriteInactive");
        material.itemData = reader.GetRef<ItemData>("itemData");
      });
}

}  // namespace redoubt
