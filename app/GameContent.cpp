#include "app/GameContent.h"

#include "core/content/CoreContentKinds.h"
#include "progression/currency/CurrencyContentKinds.h"
#include "progression/features/FeatureContentKinds.h"
#include "progression/shop/ShopContentKinds.h"
#include "progression/statistics/StatisticsContentKinds.h"
#include "progression/upgrades/UpgradeContentKinds.h"
#include "session/SessionContentKinds.h"

namespace redoubt {

std::filesystem::path DefaultContentFolder() { return REDOUBT_CONTENT_DIR; }

const std::vector<std::string>& GameContent::Files() {
  static const std::vector<std::string> files = {"core.json",       "session.json",  "currencies.json", "statistics.json",
                                                 "features.json",   "upgrades.json", "shop.json"};
  return files;
}

GameContent::GameContent() {
  RegisterCoreContentKinds(registry);
  RegisterSessionContentKinds(registry);
  RegisterCurrencyContentKinds(registry);
  RegisterStatisticsContentKinds(registry);
  RegisterFeatureContentKinds(registry);
  RegisterUpgradeContentKinds(registry);
  RegisterShopContentKinds(registry);
}

ContentLoadResult GameContent::Load(const std::filesystem::path& folder) {
  return store.LoadFolder(folder, Files());
}

}  // namespace redoubt
