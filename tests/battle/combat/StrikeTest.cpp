/*
 * Checks the order and the outcome of a single strike, using a fake shield and a fake damageable
 * that write to one shared list. The parameterised test runs combinations of the two and of a
 * preparation step, comparing both the result and the complete list of calls. A second test covers
 * sides: a target on the dealer's layer is spared, while a strike without a dealer spares nobody.
 * It also shows that the damage record is read only after the preparation has run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/combat/IDamageable.h"
#include "battle/combat/IShield.h"
#include "battle/combat/Strike.h"
#include "platform/Component.h"
#include "platform/PhysicsLayers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

// Writes every call into one shared list, so the order across shield, preparation and
// damageable shows.
using Calls = std::vector<std::string>;

class FakeShield : public Component, public IShield {
 public:
  FakeShield(Calls& calls, double result) : calls(calls), result(result) {}
  // The answer is fixed in advance and does not depend on the damage. In the cases below 0 means
  // the shield took the hit, and 7, the amount it was asked about, lets it through.
  double AbsorbDamage(Vector2 impactDirection, Damage damageData) override {
    calls.push_back("shield " + std::to_string(static_cast<int>(damageData.damage)) + " from " +
                    std::to_string(static_cast<int>(impactDirection.x)));
    return result;
  }
  Calls& calls;
  double result;
};

class FakeDamageable : public Component, public IDamageable {
 public:
  FakeDamageable(Calls& calls, bool destroyed) : calls(calls), destroyed(destroyed) {}
  // A missing dealer is written as "none", because area damage passes null here. The numbers are
  // cut to int to keep the expected texts short.
  bool TakeDamage(SceneObject* attacker, Damage damageData, Vector2 impactDirection) override {
    calls.push_back("damageable " + std::to_string(static_cast<int>(damageData.damage)) + " from " +
                    std::to_string(static_cast<int>(impactDirection.x)) + " by " +
                    (attacker ? attacker->Name() : std::string("none")));
    return destroyed;
  }
  Calls& calls;
  bool destroyed;
};

Damage Hit(double amount) {
  Damage d;
  d.damage = amount;
  return d;
}

// One row of the table: which parts the target has, what they answer, and the result with the full
// list of calls in order.
struct StrikeCase {
  const char* name;
  bool hasShield;
  double shieldResult;  // what the shield's AbsorbDamage answers
  bool hasDamageable;
  bool destroyed;
  // What the preparation returns; false holds the blow back and the strike counts as missed.
  bool prepareGoesOn;
  StrikeResult expected;
  Calls calls;
};

// GoogleTest finds this by overload and prints the case name in failures instead of the struct's
// bytes.
void PrintTo(const StrikeCase& c, std::ostream* out) { *out << c.name; }

class StrikeRule : public ::testing::TestWithParam<StrikeCase> {};

// The shield is asked with its own record and direction (7 from 1), the damageable gets the blow
// (25 from 2); the preparation runs between them, only when a blow is about to land.
TEST_P(StrikeRule, TheShieldIsAskedFirstAndOnlyAHitItDidNotTakeReachesTheDamageable) {
  const StrikeCase& c = GetParam();
  Scene scene;
  Calls calls;
  SceneObject& dealer = scene.CreateObject("Grunt");
  // Dealer and target are put on different layers, since a target on the dealer's own layer would
  // be spared before any call was made.
  dealer.SetLayer(PhysicsLayers::Enemy);
  SceneObject& target = scene.CreateObject("Target");
  target.SetLayer(PhysicsLayers::Friendly);
  if (c.hasShield) target.AddComponent<FakeShield>(calls, c.shieldResult);
  if (c.hasDamageable) target.AddComponent<FakeDamageable>(calls, c.destroyed);
  const Damage shieldDamage = Hit(7.0);
  const Damage blow = Hit(25.0);
  const StrikeResult result = Strike(target, {shieldDamage, {1.0f, 0.0f}}, {&dealer, blow, {2.0f, 0.0f}}, [&] {
    calls.push_back("prepare");
    return c.prepareGoesOn;
  });
  EXPECT_EQ(result, c.expected);
  // Comparing the whole list also catches a call too many, such as a preparation run when there is
  // nothing to hit.
  EXPECT_EQ(calls, c.calls);
}

// With a shield alone the preparation must not run, as no blow can land. The case names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrikeRule,
    ::testing::Values(
        StrikeCase{"ShieldTakesIt", true, 0.0, true, false, true, StrikeResult::Absorbed, {"shield 7 from 1"}},
        StrikeCase{"ShieldLetsItThrough", true, 7.0, true, false, true, StrikeResult::Struck,
                   {"shield 7 from 1", "prepare", "damageable 25 from 2 by Grunt"}},
        StrikeCase{"ShieldAloneLetsItThrough", true, 7.0, false, false, true, StrikeResult::Missed,
                   {"shield 7 from 1"}},
        StrikeCase{"NoShieldTheDamageableFalls", false, 0.0, true, true, true, StrikeResult::Destroyed,
                   {"prepare", "damageable 25 from 2 by Grunt"}},
        StrikeCase{"PreparationHoldsTheBlow", false, 0.0, true, false, false, StrikeResult::Missed, {"prepare"}},
        StrikeCase{"NothingToStrike", false, 0.0, false, false, true, StrikeResult::Missed, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Strike, SparesTheDealersOwnSideAndReadsTheBlowWhenItLands) {
  Scene scene;
  Calls calls;
  SceneObject& dealer = scene.CreateObject("Shot");
  dealer.SetLayer(PhysicsLayers::Enemy);
  SceneObject& sameSide = scene.CreateObject("Other Attacker");
  sameSide.SetLayer(PhysicsLayers::Enemy);
  sameSide.AddComponent<FakeShield>(calls, 0.0);
  sameSide.AddComponent<FakeDamageable>(calls, true);
  // Not const, because the preparation further down changes it between the call to Strike and the
  // blow.
  Damage damage = Hit(4.0);
  EXPECT_EQ(Strike(sameSide, {damage, {}}, {&dealer, damage, {}}), StrikeResult::Missed);
  EXPECT_TRUE(calls.empty());

  // Area damage has no dealer and no side to spare; a preparation may change the record.
  SceneObject& target = scene.CreateObject("Redoubt");
  // The same layer as the spared target above, so only the missing dealer makes the difference.
  target.SetLayer(PhysicsLayers::Enemy);
  target.AddComponent<FakeDamageable>(calls, false);
  // The blow must refer to this record and not hold an early copy: 4 is passed in, the preparation
  // sets 9, and 9 has to arrive.
  EXPECT_EQ(Strike(target, {damage, {}}, {nullptr, damage, {3.0f, 0.0f}}, [&] {
              damage.damage = 9.0;
              return true;
            }),
            StrikeResult::Struck);
  EXPECT_EQ(calls, (Calls{"damageable 9 from 3 by none"}));
}

}  // namespace
}  // namespace redoubt
