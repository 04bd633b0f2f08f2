#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/DoubleVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Scene.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/shop/PurchaseData.h"
#include "progression/upgrades/UpgradeData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// One run of the real game's scene on freshly read content, as a new process would have.
struct GameRun {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // Failures are reported with EXPECT because the ASSERT macros return from the function, which a
  // constructor does not allow.
  GameRun(const Clock& clock, Storage& storage) {
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    scene.RunFrame(1.0f / 60.0f);
  }
  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }

  // Members are destroyed in reverse order, so the scene goes before the content store it was
  // built on.
  GameContent content;
  GameScene game;
  Scene scene;
};

TEST(EconomyRoundTrip, EveryLevelCountAmountFeatureFlagAndStatisticComesBack) {
  FaultyStorage storage;
  FakeClock clock;
  {
    // The block destroys the first run before the second one starts.
    GameRun first(clock, storage);
    first.Get<DoubleVariable>("moneyAmount").RuntimeValue = 1234.5;
    first.Get<DoubleVariable>("prestigeMedalsAmount").RuntimeValue = 7.0;
    first.Get<UpgradeData>("turretDamageUpgrade").SetLevel(7);
    first.Get<UpgradeData>("turretPrestigeDamageUpgrade").SetLevel(2);
    first.Get<PurchaseData>("dronePurchase").SetLevel(3);
    first.Get<FeatureUnlockData>("shopTab").hasBeenUnlockedPreviously = true;
    first.Get<DoubleVariable>("Attackers Killed").RuntimeValue = 321.0;
    // No frame runs after the values are set, so the quit event has to get them into the storage.
    first.scene.NotifyApplicationQuit();
  }
  // A minute passes between the runs, yet the money must come back as exactly 1234.5.
  clock.Advance(Duration(60.0));

  GameRun second(clock, storage);
  EXPECT_EQ(second.Get<DoubleVariable>("moneyAmount").RuntimeValue, 1234.5);
  EXPECT_EQ(second.Get<DoubleVariable>("prestigeMedalsAmount").RuntimeValue, 7.0);
  EXPECT_EQ(second.Get<UpgradeData>("turretDamageUpgrade").Level, 7);
  EXPECT_EQ(second.Get<UpgradeData>("turretPrestigeDamageUpgrade").Level, 2);
  // The purchase was set to level 3 by SetLevel; here it is read back through the separate count
  // of drones.
  EXPECT_EQ(second.Get<IntVariable>("dronesPurchased").RuntimeValue, 3);
  EXPECT_TRUE(second.Get<FeatureUnlockData>("shopTab").hasBeenUnlockedPreviously);
  EXPECT_TRUE(second.Get<FeatureUnlockData>("upgradesTab").unlocked);  // re-derived from its condition
  EXPECT_EQ(second.Get<DoubleVariable>("Attackers Killed").RuntimeValue, 321.0);
  // The upgrade wrote its effect into the shared value the turrets read.
  EXPECT_NE(second.Get<IntVariable>("turretDamage").RuntimeValue, second.Get<IntVariable>("turretDamage").InitialValue);
}

}  // namespace
}  // namespace redoubt
