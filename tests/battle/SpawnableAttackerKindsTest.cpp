/*
 * Checks that the kinds described from a spawner's list keep the list's order and leave out its
 * null entries. The kinds object is built once and follows the spawner, so a list assigned later
 * shows in the next Describe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/waves/AttackerSpawnerData.h"
#include "battle/attackers/waves/SpawnableAttackerKinds.h"

namespace redoubt {
namespace {

TEST(SpawnableAttackerKinds, DescribesEveryKindOfTheSpawnersListInOrderAndSkipsGaps) {
  AttackerData grunt;
  grunt.minWave = 1;
  grunt.maxWave = 40;
  grunt.moneyDrop = 3.0;
  grunt.experiencePerKill = 2;
  AttackerData boss;
  boss.type = AttackerType::Boss;
  boss.minWave = 5;
  boss.maxWave = 5;
  AttackerListData list;
  list.RepopulateUnlockableFeatures({&grunt, nullptr, &boss});
  AttackerSpawnerData spawner;
  const SpawnableAttackerKinds kinds(spawner);

  // Three stale entries go in to show that Describe replaces the vector's contents and does not
  // append to them.
  std::vector<OfflineAttackerKind> seen(3);
  kinds.Describe(seen);
  EXPECT_TRUE(seen.empty()) << "a spawner without a list offers nothing, and the old entries go";

  spawner.spawnableAttackers = &list;
  kinds.Describe(seen);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].boss);
  EXPECT_EQ(seen[0].minWave, 1);
  EXPECT_EQ(seen[0].maxWave, 40);
  EXPECT_DOUBLE_EQ(seen[0].moneyDrop, 3.0);
  EXPECT_DOUBLE_EQ(seen[0].experiencePerKill, 2.0);
  EXPECT_EQ(seen[0].lootItemList, &grunt.LootItemList());
  EXPECT_TRUE(seen[1].boss);
  EXPECT_EQ(seen[1].minWave, 5);
}

}  // namespace
}  // namespace redoubt
