/*
 * Exercises SimplePool, which hands out instances of a template and takes them back for reuse
 * instead of destroying them. Spawn places and activates an instance, Despawn deactivates and
 * stacks it, and the next Spawn of that template takes the most recently stacked one before
 * building another. The tests tell reuse from creation by the object's address, by the number in
 * its name and by the scene's object count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

// Counts activation changes, as a pooled attacker's listeners would see them.
struct ActivationCounter : Component {
  int enabled = 0;
  int disabled = 0;
  void OnEnabled() override { ++enabled; }
  void OnDisabled() override { ++disabled; }
};

class PoolTest : public ::testing::Test {
 protected:
  PoolTest()
      : bullet(scene.CreateTemplate("Bullet", [](SceneObject& o) { o.AddComponent<ActivationCounter>(); })) {}

  // Declared before bullet, whose initializer already calls the scene; members are built in
  // declaration order.
  Scene scene;
  SceneObject& bullet;
};

TEST_F(PoolTest, SpawnNamesNewInstancesAndReusesDespawnedOnes) {
  SceneObject* first = SimplePool::Spawn(bullet, {1, 2, 0}, 45.0f);
  ASSERT_NE(first, nullptr);
  // The number counts the instances built from this template, so it stays the same when the
  // instance is reused.
  EXPECT_EQ(first->Name(), "Bullet (1)");
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(first->Position().x, 1.0f);
  EXPECT_FLOAT_EQ(first->Rotation(), 45.0f);

  Despawn(*first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->GetComponent<ActivationCounter>()->disabled, 1);

  SceneObject* again = SimplePool::Spawn(bullet, {5, 0, 0}, 0.0f);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->Name(), "Bullet (1)");
  EXPECT_FLOAT_EQ(again->Position().x, 5.0f);
  // Enabled once per spawn. The count carries over because reuse keeps the instance's components
  // and their state.
  EXPECT_EQ(again->GetComponent<ActivationCounter>()->enabled, 2);
}

// An attacker placed by the spawner reads its position when it is enabled (to face the Redoubt,
// to start its path): it must already stand where it was spawned, new or reused.
TEST_F(PoolTest, AnInstanceIsEnabledAtItsNewSpawnPosition) {
  struct PositionOnEnable : Component {
    std::vector<Vector3>* seen = nullptr;
    std::vector<float>* rotations = nullptr;
    void OnEnabled() override {
      seen->push_back(Object().Position());
      rotations->push_back(Object().Rotation());
    }
  };
  std::vector<Vector3> seen;
  std::vector<float> rotations;
  SceneObject& alien = scene.CreateTemplate("Alien", [&](SceneObject& o) {
    // OnEnabled dereferences both pointers without a check, so they are set while the instance is
    // being built, before a spawn can enable it.
    auto& probe = o.AddComponent<PositionOnEnable>();
    probe.seen = &seen;
    probe.rotations = &rotations;
  });
  SceneObject* first = SimplePool::Spawn(alien, {10, 0, 0}, 90.0f);
  Despawn(*first);
  SceneObject* again = SimplePool::Spawn(alien, {-3, 7, 0}, 180.0f);
  ASSERT_EQ(again, first);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].x, 10.0f);
  EXPECT_FLOAT_EQ(seen[1].x, -3.0f);
  EXPECT_FLOAT_EQ(seen[1].y, 7.0f);
  EXPECT_EQ(rotations, (std::vector<float>{90.0f, 180.0f}));
}

TEST_F(PoolTest, DespawningTwiceStacksTheInstanceOnce) {
  SceneObject* first = SimplePool::Spawn(bullet, {}, 0.0f);
  SimplePool::Despawn(*first);
  SimplePool::Despawn(*first);
  // Had it been stacked twice, the two spawns below would both return the same object; the name
  // Bullet (2) shows that the second one was built new.
  EXPECT_EQ(SimplePool::Find(bullet)->InactiveCount(), 1u);
  SceneObject* reused = SimplePool::Spawn(bullet, {}, 0.0f);
  SceneObject* fresh = SimplePool::Spawn(bullet, {}, 0.0f);
  EXPECT_EQ(reused, first);
  EXPECT_EQ(fresh->Name(), "Bullet (2)");
}

TEST_F(PoolTest, PreloadLeavesInactiveInstancesThatLaterSpawnsUse) {
  SimplePool::Preload(bullet, 5);
  EXPECT_EQ(SimplePool::Find(bullet)->InactiveCount(), 5u);
  // Taken after the preload, so the five spawns must leave it unchanged.
  const std::size_t objects = scene.ObjectCount();
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.push_back(SimplePool::Spawn(bullet, {}, 0.0f)->Name());
  EXPECT_EQ(scene.ObjectCount(), objects);
  // Despawned in spawn order, so the last preloaded comes back first.
  EXPECT_EQ(names, (std::vector<std::string>{"Bullet (5)", "Bullet (4)", "Bullet (3)", "Bullet (2)", "Bullet (1)"}));
}

TEST_F(PoolTest, AnInstanceDestroyedBehindThePoolsBackIsSkipped) {
  SceneObject* doomed = SimplePool::Spawn(bullet, {}, 0.0f);
  SceneObject* kept = SimplePool::Spawn(bullet, {}, 0.0f);
  // Stacked first, so doomed lies on top. The last spawn meets the destroyed instance first and
  // must pass over it to reach this one.
  SimplePool::Despawn(*kept);
  SimplePool::Despawn(*doomed);
  scene.Destroy(*doomed);
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(SimplePool::Spawn(bullet, {}, 0.0f), kept);
}

TEST_F(PoolTest, AHandPlacedObjectIsDestroyedWithALogLine) {
  LogCapture log;
  SceneObject& placed = scene.CreateObject("Rock");
  // The handle can be asked after the object is gone, when the reference placed may no longer be
  // used.
  const ObjectHandle handle = placed.Handle();
  Despawn(placed);
  EXPECT_TRUE(log.Contains("Object 'Rock' wasn't spawned from a pool. Destroying it instead."));
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST(PoolAcrossScenes, ANewSceneNeverSeesTheOldScenesPools) {
  // If pools outlived their scene, the second run would get a dead object or the name Shot (2).
  for (int run = 0; run < 2; ++run) {
    Scene scene;
    SceneObject& shot = scene.CreateTemplate("Shot", [](SceneObject&) {});
    EXPECT_EQ(SimplePool::Spawn(shot, {}, 0.0f)->Name(), "Shot (1)");
  }
}

}  // namespace
}  // namespace redoubt
