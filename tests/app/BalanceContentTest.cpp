// The shipped balance on the real content: what the research of each alien kind improves is a
// value that kind reads, and no permanent upgrade can take the time between attackers to
// nothing (a wave would then place an attacker every frame).

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/GameContent.h"
#include "battle/attackers/AttackerData.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchListData.h"
#include "progression/upgrades/UpgradeData.h"

namespace redoubt {
namespace {

class BalanceContent : public ::testing::Test {
 protected:
  BalanceContent() {
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
  }
  GameContent content;
};

// "Scuttler Research" is the research of the kind named "Scuttler".
TEST_F(BalanceContent, EveryAlienResearchImprovesAValueItsOwnKindReads) {
  int checked = 0;
  for (const ResearchListData* list : content.store.All<ResearchListData>()) {
    if (list->Title() != "Alien") continue;
    for (const ResearchGroupData* group : list->researchGroups) {
      std::string kindName = group->Title();
      kindName.erase(kindName.rfind(" Research"));
      const AttackerData* kind = nullptr;
      for (const AttackerData* attacker : content.store.All<AttackerData>()) {
        if (attacker->AttackerName() == kindName) kind = attacker;
      }
      ASSERT_NE(kind, nullptr) << group->Title();
      const std::vector<const DataAsset*> read = {kind->damageTakenModifier, kind->moneyDroppedModifier,
                                                  kind->researchResourcesDroppedModifier};
      for (const ResearchData* research : group->Research()) {
        SCOPED_TRACE(research->Name());
        EXPECT_NE(research->upgradableValue, nullptr);
        EXPECT_NE(std::find(read.begin(), read.end(), research->upgradableValue), read.end())
            << "improves a value " << kindName << " never reads";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0) << "no alien research was found";
}

TEST_F(BalanceContent, NoPermanentUpgradeTakesTheTimeBetweenAttackersToNothing) {
  const auto* interval = content.store.Find<FloatVariable>("spawnInterval");
  ASSERT_NE(interval, nullptr);
  float lowest = interval->InitialValue;
  for (const UpgradeData* upgrade : content.store.All<UpgradeData>()) {
    for (const Upgrade& effect : upgrade->Upgrades()) {
      if (effect.UpgradableValue() != interval) continue;
      ASSERT_TRUE(upgrade->HasMaximum()) << upgrade->Name() << " could lower it without end";
      lowest = std::min(lowest, static_cast<float>(effect.CalcUpgradeValueAtLevel(upgrade->Maximum())));
    }
  }
  EXPECT_GE(lowest, 1.0f);
}

}  // namespace
}  // namespace redoubt
