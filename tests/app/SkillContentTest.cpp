// The shipped skills fit the rest of the content: each use is counted by a statistic of the
// skill's name, each skill's feature is one the feature manager evaluates (else its button would
// never show), and each effect is the shared value its consumers read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "battle/weapons/skills/GoldRushSkillData.h"
#include "battle/weapons/skills/OverloadSkillData.h"
#include "battle/weapons/skills/SkillListData.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/statistics/StatisticsData.h"

namespace redoubt {
namespace {

// Loads the default content afresh for each test and checks how its assets refer to one another,
// with no scene built and no frame run. The test gathers the skills from every skill list, then
// compares them with the statistics and feature lists of the same store. Links are compared by
// address, so an equal but separate asset does not pass.
class SkillContent : public ::testing::Test {
 protected:
  SkillContent() { EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok()); }

  std::vector<SkillData*> Skills() const {
    std::vector<SkillData*> skills;
    for (SkillListData* list : content.store.All<SkillListData>()) {
      for (SkillData* skill : list->skills) skills.push_back(skill);
    }
    return skills;
  }

  GameContent content;
};

TEST_F(SkillContent, EverySkillIsCountedUnlockedAndStartsReady) {
  const std::vector<SkillData*> skills = Skills();
  // Keeps the loop below from passing on an empty list. A third skill, or one listed twice, fails
  // here.
  ASSERT_EQ(skills.size(), 2u);
  std::vector<const FeatureUnlockData*> evaluated;
  for (const char* list : {"unlockableFeatures", "unlockableItems"}) {
    for (const FeatureUnlockData* feature : content.store.Find<FeatureUnlockListData>(list)->UnlockableFeatures()) {
      evaluated.push_back(feature);
    }
  }
  const std::vector<StatisticsData*> statistics = content.store.All<StatisticsData>();
  for (const SkillData* skill : skills) {
    SCOPED_TRACE(skill->Name());
    const std::string used = skill->SkillName() + " Used";
    // Both the label and the counter must match in one entry: "Gold Rush" needs a "Gold Rush Used"
    // statistic that points at this skill's own timesUsed.
    const auto counts = [&](const StatisticsData* s) { return s->Label() == used && s->Stat() == static_cast<const VariableBase*>(skill->timesUsed); };
    EXPECT_TRUE(std::any_of(statistics.begin(), statistics.end(), counts)) << "no statistic \"" << used << "\"";
    EXPECT_NE(std::find(evaluated.begin(), evaluated.end(), skill->GetFeatureUnlockData()), evaluated.end());
    EXPECT_EQ(skill->skillState, SkillState::Inactive);
    EXPECT_GT(skill->DurationSeconds(), 0.0f);
    EXPECT_GT(skill->CooldownSeconds(), skill->DurationSeconds()) << "a skill that is nearly always on is no choice";
    // Fatal because the next line dereferences it.
    ASSERT_NE(skill->EffectValue(), nullptr);
    // The effect is a factor, so 1 changes nothing while the skill is not running.
    EXPECT_EQ(skill->EffectValue()->RuntimeValue, 1.0f);
  }
  // The loop would accept any variable holding 1, so the exact one is pinned by name for each
  // skill.
  EXPECT_EQ(content.store.Find<GoldRushSkillData>("goldRushSkill")->EffectValue(),
            content.store.Find<FloatVariable>("currentGoldRushDropIncrease"));
  EXPECT_EQ(content.store.Find<OverloadSkillData>("overloadSkill")->EffectValue(),
            content.store.Find<FloatVariable>("overloadSkillAttackSpeedup"));
  EXPECT_GT(content.store.Find<GoldRushSkillData>("goldRushSkill")->BoostValue(), 1.0f) << "more loot";
  // Overload's factor scales a cooldown, so it must be below 1: 0.5 turns 1 s into 0.5 s.
  EXPECT_LT(content.store.Find<OverloadSkillData>("overloadSkill")->BoostValue(), 1.0f) << "shorter cooldowns";
}

}  // namespace
}  // namespace redoubt
