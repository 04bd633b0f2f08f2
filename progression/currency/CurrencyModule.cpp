/*
 * Hooks the currencies into the game's modules: it registers their content kinds and later hands
 * the loaded CurrencyData assets to a new manager.
 */
#include "progression/currency/CurrencyModule.h"

#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyContentKinds.h"
#include "progression/currency/CurrencyData.h"
#include "progression/currency/CurrencyManager.h"

namespace redoubt {

void CurrencyModule::RegisterContent(ContentRegistry& registry) const { RegisterCurrencyContentKinds(registry); }

void CurrencyModule::Build(SceneStage stage, ModuleBuild& build) const {
  // Without this check, Build would add a further manager at each other stage it is called for.
  if (stage != SceneStage::Managers) return;
  build.CreateObject("Currency Manager").AddComponent<CurrencyManager>(CurrencyManager::Definition{
      .currencies = build.content.All<CurrencyData>()});
}

}  // namespace redoubt
