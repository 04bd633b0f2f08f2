// An attacker taking hits, dying and leaving the battlefield.

#include <cmath>
#include <limits>

#include "battle/attackers/AlienEggController.h"
#include "battle/attackers/AttackerDropBehavior.h"
#include "battle/attackers/AttackerHealthBehavior.h"
#include "battle/attackers/ReflectDamageBehaviorData.h"
#include "battle/attackers/loot/PickupController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockData.h"
#include "tests/battle/AttackerFixture.h"

namespace redoubt::testing {
namespace {

// Spawns attackers of a configurable kind, hits them and checks what follows: health, floating
// words, events, loot, splats, labels and hatching eggs. Tests change the shared kind first and
// then spawn from it, because the attacker draws its figures from there. An event recorder is
// created just before the action under test, so what it holds comes from that action and not from
// the setup. Time passes through RunSeconds, and timed effects are checked a little before and a
// little after they should end.
class AttackerControllerTest : public AttackerFixture {
 protected:
  AttackerControllerTest() {
    money.description = "Money";
    // A chance of 100 makes the drop certain, so the tests can expect exact numbers of loot
    // events.
    money.dropChance = 100.0f;
    money.itemTemplate = templates.Find("Money Loot");
    kind.lootItemList = {&money};
    kind.timesKilled = &timesKilled;
  }
  ItemData money{"moneyLoot"};
  DoubleVariable timesKilled{"timesKilled"};
};

// The loss expected from a critical hit of 10, with criticalDamage as a percentage of the plain
// damage.
struct CriticalCase {
  const char* name;
  float criticalDamage;
  int expectedLoss;
};

class MenacingCriticalTest : public AttackerControllerTest, public ::testing::WithParamInterface<CriticalCase> {};

// The part above 100 percent is what gets halved: at 200 a menacing kind loses 10 x 1.5 = 15
// instead of 20, and at 100 there is no bonus to halve, so it loses the full 10. The word counts
// at the start of the name; "Stalker the Menacing" takes the whole 20.
TEST_P(MenacingCriticalTest, HalvesCriticalBonusesOnlyForMenacingKinds) {
  const CriticalCase& c = GetParam();
  kind.attackerName = c.name;
  AttackerController& attacker = Spawn(kind, {5, 0, 0}, 1000);
  Damage hit = Hit(10);
  hit.critical = true;
  hit.criticalDamage = c.criticalDamage;
  attacker.TakeDamage(nullptr, hit, {});
  EXPECT_EQ(1000 - attacker.Health(), c.expectedLoss) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MenacingCriticalTest,
                         ::testing::Values(CriticalCase{"Menacing Stalker", 200.0f, 15},
                                           CriticalCase{"Menacing Stalker", 100.0f, 10},
                                           CriticalCase{"Stalker the Menacing", 200.0f, 20},
                                           CriticalCase{"Grunt", 200.0f, 20}));

// The push is the tenth root of damage over health, less one. Twice the health gives 2^0.1 - 1,
// about 0.07; the limit of 0.3 is reached at roughly 13.8 times the health. Damage equal to the
// health gives exactly 0, and smaller hits must not turn the push negative.
TEST_F(AttackerControllerTest, OnlyHitsLargerThanTheKindsHealthPushTheLootAndNeverBeyondThreeTenths) {
  struct PushCase {
    double damage;
    float expected;
  };
  AttackerDropBehavior drop;
  // The last case has a ratio of 1e298, beyond what a float can hold, and must still end at the
  // limit.
  for (const PushCase& c : {PushCase{100, 0.0f}, PushCase{50, 0.0f}, PushCase{200, std::pow(2.0f, 0.1f) - 1.0f},
                            PushCase{10000, 0.3f}, PushCase{1e300, 0.3f}}) {
    const Vector2 push = drop.ApplyImpactForceToLoot(Hit(c.damage), {0, -1}, 100);
    EXPECT_FLOAT_EQ(push.x, 0.0f);
    EXPECT_FLOAT_EQ(push.y, -c.expected) << c.damage;
  }
}

// The second hit adds its time but not its power: slowing lasts about two seconds a hit, so it is
// still on after 3.8 seconds and gone after 4.2.
TEST_F(AttackerControllerTest, TwoSlowingHitsSlowForAboutFourSecondsAtTheFirstHitsPower) {
  AttackerController& attacker = Spawn(kind, {9, 0, 0}, 1000, 10, 1.0f);
  Damage slowing = Hit(1, DamageType::Slowing);
  slowing.slowingPower = 40.0f;
  attacker.TakeDamage(nullptr, slowing, {});
  slowing.slowingPower = 80.0f;
  attacker.TakeDamage(nullptr, slowing, {});
  EXPECT_FLOAT_EQ(attacker.slowingPower, 40.0f);
  const float before = attacker.Object().Position().x;
  RunSeconds(1.0f);
  // slowingPower is the percentage of speed that remains, so a speed of 1 covers 0.4 units in a
  // second.
  EXPECT_NEAR(before - attacker.Object().Position().x, 0.4f, 0.02f);
  RunSeconds(2.8f);
  EXPECT_TRUE(attacker.slowed);
  RunSeconds(0.4f);
  EXPECT_FALSE(attacker.slowed);
  // 100 means full speed, the value an attacker has when nothing slows it.
  EXPECT_FLOAT_EQ(attacker.slowingPower, 100.0f);
}

TEST_F(AttackerControllerTest, APooledAttackerStartsItsNextLifeWithoutTheSlowingLeftFromTheLast) {
  AttackerController& attacker = Spawn(kind, {9, 0, 0}, 1000, 10, 1.0f);
  // Five hits pile up far more slowing time than the 2.2 seconds waited below, so any of it
  // carried over would show.
  for (int i = 0; i < 5; ++i) attacker.TakeDamage(nullptr, Hit(1, DamageType::Slowing), {});
  RunSeconds(0.5f);
  attacker.DespawnWithoutSplat();
  AttackerController& again = Spawn(kind, {9, 0, 0}, 1000, 10, 1.0f);
  // The test means something only if the pool hands back the very same object.
  ASSERT_EQ(&again, &attacker);
  EXPECT_FALSE(again.slowed);
  again.TakeDamage(nullptr, Hit(1, DamageType::Slowing), {});
  // Long enough for the one new hit to wear off, but not for time left over from the earlier five.
  RunSeconds(2.2f);
  EXPECT_FALSE(again.slowed);
}

// The kind lists a single item, so the three loot events all come from the boss's repeated drop.
TEST_F(AttackerControllerTest, BossDropsEachItemThreeTimesEachWithItsOwnOffset) {
  kind.type = AttackerType::Boss;
  EventRecorder events{Event::OnLootDropped};
  AttackerController& boss = Spawn(kind, {4, 4, 0}, 10);
  boss.TakeDamage(nullptr, Hit(10), {});
  ASSERT_EQ(events.objects.size(), 3u);
  for (SceneObject* loot : events.objects) {
    // Offsets reach 0.1 units on either axis; the extra 0.0001 allows for float rounding.
    EXPECT_NEAR(loot->Position().x, 4.0f, 0.1001f);
    EXPECT_NEAR(loot->Position().y, 4.0f, 0.1001f);
    EXPECT_EQ(loot->GetComponent<PickupController>()->itemData, &money);
  }
  EXPECT_NE(events.objects[0]->Position(), events.objects[1]->Position());
  EXPECT_NE(events.objects[1]->Position(), events.objects[2]->Position());
}

TEST_F(AttackerControllerTest, LockedLootDoesNotDrop) {
  FeatureUnlockData locked{"locked"};
  money.unlockCondition = &locked;
  EventRecorder events{Event::OnLootDropped};
  Spawn(kind, {0, 4, 0}, 10).TakeDamage(nullptr, Hit(10), {});
  EXPECT_EQ(events.Count("OnLootDropped"), 0);
}

// The damage statistic comes last, after the kill has been announced, and counts the whole hit of
// 25 although the attacker had 10 health.
TEST_F(AttackerControllerTest, AKillingHitRaisesItsEventsInOrder) {
  EventRecorder events{Event::OnLootDropped, Event::OnRedoubtGainedExperience, Event::OnStatChanged,
                       Event::OnAttackerKilled};
  AttackerController& attacker = Spawn(kind, {0, 5, 0}, 10);
  EXPECT_TRUE(attacker.TakeDamage(nullptr, Hit(25), {}));
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"OnLootDropped", "OnRedoubtGainedExperience", "OnStatChanged",
                                                      "OnAttackerKilled", "OnStatChanged"}));
  EXPECT_EQ(events.seen[2].text, "Attackers Killed");
  EXPECT_EQ(events.seen[4].text, "Damage Done To Attackers");
  EXPECT_DOUBLE_EQ(events.seen[4].number, 25.0);
  EXPECT_DOUBLE_EQ(timesKilled.RuntimeValue, 1.0);
  EXPECT_TRUE(attacker.IsDead());
}

// True therefore means "is dead", not "was killed by this hit", so a caller cannot count kills by
// the return value.
TEST_F(AttackerControllerTest, ASecondHitOnADeadAttackerReturnsTrueAndChangesNothing) {
  AttackerController& attacker = Spawn(kind, {0, 5, 0}, 10);
  attacker.TakeDamage(nullptr, Hit(10), {});
  EventRecorder events{Event::OnLootDropped, Event::OnRedoubtGainedExperience, Event::OnStatChanged,
                       Event::OnAttackerKilled, Event::OnFloatingTextDispatched};
  EXPECT_TRUE(attacker.TakeDamage(nullptr, Hit(10), {}));
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(attacker.Health(), 0);
  EXPECT_DOUBLE_EQ(timesKilled.RuntimeValue, 1.0);
}

// The bonuses multiply one after another: 10 x 1.2 = 12, x 1.5 = 18, doubled 36. Adding the 20 and
// 50 percent together first would give 34.
TEST_F(AttackerControllerTest, DoubleExperienceShowsAndAnnouncesTwiceTheKindsExperience) {
  FloatVariable experienceModifier{"experienceModifier"};
  DoubleVariable globalExperience{"globalExperience"};
  BoolVariable doubleExperience{"doubleExperience"};
  experienceModifier.RuntimeValue = 20.0f;
  globalExperience.RuntimeValue = 50.0;
  doubleExperience.RuntimeValue = true;
  kind.experiencePerKill = 10;
  kind.experienceModifier = &experienceModifier;
  kind.globalExperienceAwardedModifier = &globalExperience;
  AttackerController& attacker = Spawn(kind, {0, 5, 0}, 10);
  attacker.doubleExperience = &doubleExperience;
  EventRecorder events{Event::OnRedoubtGainedExperience, Event::OnFloatingTextDispatched};
  attacker.TakeDamage(nullptr, Hit(10), {});
  ASSERT_EQ(events.Count("OnRedoubtGainedExperience"), 1);
  bool shown = false;
  for (const RecordedEvent& e : events.seen) {
    if (e.name == "OnRedoubtGainedExperience") {
      EXPECT_DOUBLE_EQ(e.number, 36.0);
    }
    shown = shown || e.text == "36 EXP";
  }
  EXPECT_TRUE(shown);
}

TEST_F(AttackerControllerTest, StatusWordsTellWhyAHitTookNothing) {
  ReflectDamageBehaviorData reflect;
  kind.defenseBehavior = &reflect;
  struct StatusCase {
    DamageType type;
    std::vector<std::string> expected;
  };
  // A slowing hit is reflected and still slows, hence two words in that order. Each case spawns
  // its own attacker, so no slowing carries over from the one before.
  for (const StatusCase& c : {StatusCase{DamageType::Splash, {"Immune"}}, StatusCase{DamageType::Regular, {"Reflect"}},
                              StatusCase{DamageType::Slowing, {"Reflect", "Slowed"}}}) {
    AttackerController& attacker = Spawn(kind, {0, 5, 0}, 100);
    EventRecorder events{Event::OnFloatingTextDispatched};
    EXPECT_FALSE(attacker.TakeDamage(nullptr, Hit(50, c.type), {}));
    std::vector<std::string> texts;
    for (const RecordedEvent& e : events.seen) texts.push_back(e.text);
    EXPECT_EQ(texts, c.expected);
    EXPECT_EQ(attacker.Health(), 100);
  }
}

// Damage is a double while health is an int, so huge values must be held at the int's limits
// instead of wrapping round.
TEST_F(AttackerControllerTest, HitsBeyondTheIntegerRangeKillAndHitsThatAreNoNumberTakeNothing) {
  AttackerController& huge = Spawn(kind, {0, 5, 0}, 1000);
  EXPECT_TRUE(huge.TakeDamage(nullptr, Hit(1e12), {}));
  AttackerController& notANumber = Spawn(kind, {0, -5, 0}, 1000);
  EXPECT_FALSE(notANumber.TakeDamage(nullptr, Hit(std::numeric_limits<double>::quiet_NaN()), {}));
  EXPECT_EQ(notANumber.Health(), 1000);
  // Negative damage adds health, here past the starting 1000 up to the largest int.
  EXPECT_FALSE(notANumber.TakeDamage(nullptr, Hit(-1e12), {}));
  EXPECT_EQ(notANumber.Health(), std::numeric_limits<int>::max());
}

// The splat appears when the body goes, not at the killing hit: it is still there 5.4 seconds
// after the hit and gone by 5.8, which puts the removal between 0.4 and 0.6 seconds.
TEST_F(AttackerControllerTest, TheDieAnimationRemovesTheAttackerLeavingASplatForFiveSeconds) {
  AttackerController& attacker = Spawn(kind, {0, 5, 0}, 10);
  attacker.TakeDamage(nullptr, Hit(10), {});
  EXPECT_TRUE(attacker.Object().ActiveSelf()) << "a dead attacker waits for its die animation";
  RunSeconds(0.6f);
  EXPECT_FALSE(attacker.Object().ActiveSelf());
  EXPECT_EQ(ActiveWithTag("Decal"), 1);
  RunSeconds(4.8f);
  EXPECT_EQ(ActiveWithTag("Decal"), 1);
  RunSeconds(0.4f);
  EXPECT_EQ(ActiveWithTag("Decal"), 0);
}

TEST_F(AttackerControllerTest, ABossCarriesItsNameUntilItIsRemoved) {
  kind.type = AttackerType::Boss;
  kind.attackerName = "Hive Brute";
  // A speed of 0 keeps the boss at y = 3, so the label's height can be checked exactly.
  AttackerController& boss = Spawn(kind, {2, 3, 0}, 10, 10, 0.0f);
  ASSERT_NE(boss.bossName, nullptr);
  // Kept aside because removal clears bossName. The label hangs under the world labels rather than
  // under the boss, so hiding the boss would not hide it.
  SceneObject* label = boss.bossName;
  EXPECT_EQ(label->Parent(), links.worldLabels);
  EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Hive Brute");
  // Clear of the body: 0.45 units plus 0.45 for each unit of the kind's scale (1 here).
  EXPECT_FLOAT_EQ(label->Position().y, 3.9f);
  boss.DespawnWithoutSplat();
  EXPECT_EQ(boss.bossName, nullptr);
  EXPECT_FALSE(label->ActiveSelf());
}

struct HatchCase {
  int wave;
  int health;
  int damage;
};

class EggHatchingTest : public AttackerControllerTest, public ::testing::WithParamInterface<HatchCase> {};

// The hatched attacker is found through its spawn event, and the egg itself is switched off once
// it hatches. Checks at 4.9 and 5.1 seconds enclose the five-second wait.
TEST_P(EggHatchingTest, HatchesAfterFiveSecondsScaledByTheCurrentWave) {
  const HatchCase& c = GetParam();
  IntVariable currentWave{"currentWave"};
  currentWave.RuntimeValue = c.wave;
  kind.health = 10;
  kind.damage = 10;
  SceneObject* egg = SimplePool::Spawn(Template("Alien Egg"), {3, 3, 0}, 0.0f);
  auto* controller = egg->GetComponent<AlienEggController>();
  controller->currentWave = &currentWave;
  controller->Initialize(&kind, redoubtObject, "Hatched Attacker");
  EventRecorder events{Event::OnAttackerSpawned};
  RunSeconds(4.9f);
  EXPECT_TRUE(events.objects.empty());
  RunSeconds(0.2f);
  ASSERT_EQ(events.objects.size(), 1u);
  EXPECT_FALSE(egg->ActiveSelf());
  SceneObject* hatched = events.objects[0];
  EXPECT_EQ(hatched->Name(), "Hatched Attacker");
  auto* attacker = hatched->GetComponent<AttackerController>();
  EXPECT_EQ(attacker->Health(), c.health);
  EXPECT_DOUBLE_EQ(attacker->damageData.damage, c.damage);
}

// The scale is (wave - 1) / 5 in whole numbers, times 1.2, and at least 1. Wave 11 gives 2 x 1.2 =
// 2.4: health 10 x 2.4 = 24, damage 24 / 2.4 = 10. Waves 1 and 5 both give 0, raised to 1: health
// stays 10 and damage is 10 / 2.4, which ends as 4.
INSTANTIATE_TEST_SUITE_P(Cases, EggHatchingTest,
                         ::testing::Values(HatchCase{11, 24, 10}, HatchCase{1, 10, 4}, HatchCase{5, 10, 4},
                                           // Far waves: sf = 429496729 (as the float 429496736) x 1.2
                                           // = 515396096; health 5.15e9 and damage 2^31 (in single
                                           // precision) are held at the int range's top.
                                           HatchCase{2147483647, 2147483647, 2147483647},
                                           // sf = 199999999 (the float 2e8) x 1.2 = 240000016: health 2.4e9
                                           // is held, damage 2400000256 / 2.4 = 1000000064 fits.
                                           HatchCase{1000000000, 2147483647, 1000000064}));

TEST_F(AttackerControllerTest, AResetTakesAnEggAwayUnhatched) {
  SceneObject* egg = SimplePool::Spawn(Template("Alien Egg"), {3, 3, 0}, 0.0f);
  egg->GetComponent<AlienEggController>()->Initialize(&kind, redoubtObject, "Hatched Attacker");
  EventRecorder events{Event::OnAttackerSpawned};
  EventManager::TriggerEvent(Event::OnResetGame);
  // Runs past the five seconds, so a countdown that survived the reset would have hatched the egg
  // by now.
  RunSeconds(6.0f);
  EXPECT_FALSE(egg->ActiveSelf());
  EXPECT_TRUE(events.objects.empty());
}

}  // namespace
}  // namespace redoubt::testing
