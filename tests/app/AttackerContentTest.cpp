// The shipped attacker kinds: a whole cycle of waves can be played from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <set>
#include <string>
#include <typeinfo>

#include "app/GameContent.h"
#include "battle/attackers/AttackBehaviorData.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/DefenseBehaviorData.h"
#include "battle/attackers/MovementBehaviorData.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"

namespace redoubt {
namespace {

class AttackerContentTest : public ::testing::Test {
 protected:
  // The asserts are here and not in a constructor because a fatal failure in SetUp keeps the test
  // body from running, so no test meets a null list.
  void SetUp() override {
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    ASSERT_TRUE(loaded.Ok()) << loaded.Message();
    list = content.store.Find<AttackerListData>("spawnableAttackers");
    ASSERT_NE(list, nullptr);
  }
  GameContent content;
  AttackerListData* list = nullptr;
};

TEST_F(AttackerContentTest, EveryWaveOfTheCycleHasARegularKindAndEveryBossWaveABoss) {
  const auto* maxWave = content.store.Find<IntVariable>("maxWave");
  ASSERT_NE(maxWave, nullptr);
  // Cycle positions count from 1, and maxWave itself is still a position.
  for (int position = 1; position <= maxWave->InitialValue; ++position) {
    bool regular = false;
    bool boss = false;
    for (const AttackerData* kind : list->AttackerDataList()) {
      // Both ends of a kind's range belong to it: one with waves 3 to 7 counts at 3 and at 7.
      if (kind->MinWave() > position || position > kind->MaxWave()) continue;
      regular = regular || kind->Type() == AttackerType::Regular;
      boss = boss || kind->Type() == AttackerType::Boss;
    }
    EXPECT_TRUE(regular) << "cycle position " << position;
    // A boss is required at 5, 10, 15 and so on; one that can appear at other positions as well
    // does not fail the test.
    if (position % 5 == 0) {
      EXPECT_TRUE(boss) << "cycle position " << position;
    }
  }
}

TEST_F(AttackerContentTest, TheKindsTogetherUseEveryBehaviourAndEachCountsItsKillsAndDropsMoney) {
  std::set<std::string> variants;
  bool menacing = false;
  for (const AttackerData* kind : list->AttackerDataList()) {
    ASSERT_NE(kind->AttackBehavior(), nullptr) << kind->Name();
    // typeid of the object, not of the pointer, gives its concrete class, so two kinds with the
    // same behaviour class add one entry.
    variants.insert(typeid(*kind->AttackBehavior()).name());
    variants.insert(typeid(*kind->DefenseBehavior()).name());
    variants.insert(typeid(*kind->MovementBehavior()).name());
    EXPECT_NE(kind->TimesKilled(), nullptr) << kind->Name();
    ASSERT_FALSE(kind->LootItemList().empty()) << kind->Name();
    EXPECT_EQ(kind->LootItemList().front()->Name(), "moneyLoot") << kind->Name();
    menacing = menacing || kind->AttackerName().starts_with("Menacing");
  }
  // Three attack, six defense and four movement classes share the set, 13 in all. A behaviour
  // class that no kind uses any more, or a new one that a kind takes up, changes the total.
  EXPECT_EQ(variants.size(), 3u + 6u + 4u);
  EXPECT_TRUE(menacing);
}

TEST_F(AttackerContentTest, TheFirstWavesFallToTheStartingTurret) {
  // A starting turret deals 10 a second; every kind of the first cycle positions falls to a few
  // shots, and a boss stands about ten times as long as the kinds around it.
  int strongestRegular = 0;
  std::vector<const AttackerData*> bosses;
  for (const AttackerData* kind : list->AttackerDataList()) {
    // Keeps the kinds that can appear by position 5, the first boss position; one that starts at 6
    // is left out.
    if (kind->MinWave() > 5) continue;
    if (kind->Type() == AttackerType::Regular) {
      EXPECT_LE(kind->Health(), 20) << kind->Name();
      strongestRegular = std::max(strongestRegular, kind->Health());
    } else {
      // Bosses wait for a second loop because the strongest regular kind is known once the whole
      // list has been read.
      bosses.push_back(kind);
    }
  }
  // With no boss found, the loop below would check nothing and pass.
  ASSERT_FALSE(bosses.empty());
  for (const AttackerData* boss : bosses) {
    // If the strongest regular kind has 20 health, a boss needs 160 to 200: at 10 damage a second,
    // 16 to 20 seconds against 2.
    EXPECT_GE(boss->Health(), 8 * strongestRegular) << boss->Name();
    EXPECT_LE(boss->Health(), 200) << boss->Name();
  }
}

}  // namespace
}  // namespace redoubt
