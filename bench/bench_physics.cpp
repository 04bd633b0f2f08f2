// The physics of a crowded battlefield: 1,000 trigger areas (circles and boxes) circling the
// centre at different speeds, so pairs keep meeting and parting. One step brings every area to its
// object, updates the contacts and delivers the new ones; heap allocations per step are counted.
// The queries are measured over the same crowd, each including its bring-up-to-date pass. A
// second scene has the battle's own mix of attackers, shots and loot.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/BoxArea.h"
#include "platform/CircleArea.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

struct Hits : Component {
  int count = 0;
  void OnTriggerContact(SceneObject&) override { ++count; }
};

struct Crowd {
  explicit Crowd(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& object = scene.CreateObject("Area");
      object.SetLayer(i % 2 == 0 ? PhysicsLayers::Enemy : PhysicsLayers::Friendly);
      if (i % 3 == 0) {
        object.AddComponent<BoxArea>(Vector2{0.4f, 0.25f});
      } else {
        object.AddComponent<CircleArea>(0.2f);
      }
      object.AddComponent<Hits>();
      objects.push_back(&object);
    }
    Move(0.0f);
  }

  // Spread evenly over the battlefield's disc, each object keeps to its own circle at its own
  // speed, between 0.5 and 3 units a second (walkers to shots).
  void Move(float time) {
    const auto count = static_cast<float>(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const auto k = static_cast<float>(i);
      const float ring = 12.0f * std::sqrt((k + 0.5f) / count);
      const float speed = 0.5f + 2.5f * std::fmod(k * 0.618034f, 1.0f);
      const float angle = k * 2.399963f + time * speed / ring;
      objects[i]->SetPosition({ring * std::cos(angle), ring * std::sin(angle), 0.0f});
      objects[i]->SetRotation(angle * 57.29578f);
    }
  }

  Scene scene;
  std::vector<SceneObject*> objects;
};

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSettledCrowd = 50.0f;  // seconds

void BM_PhysicsStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  Physics2D& physics = crowd.scene.Physics();
  // The even spread the crowd starts from bunches up on its way to a steady mix (over the first
  // 40 seconds pairs touching rise from none to about 3,500, then settle near 500); measured from
  // the start, the figure would depend on how many steps the measurement happened to take.
  float time = kSettledCrowd;
  crowd.Move(time);
  // Warm up: let every buffer and Box2D's pools reach their steady size.
  for (int i = 0; i < 600; ++i) {
    time += kFrame;
    crowd.Move(time);
    physics.Step(kFrame);
  }
  const long long before = bench::Allocations();
  for (auto _ : state) {
    state.PauseTiming();
    time += kFrame;
    crowd.Move(time);
    state.ResumeTiming();
    physics.Step(kFrame);
  }
  state.counters["allocs/step"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  int contacts = 0;
  for (SceneObject* object : crowd.objects) contacts += object->GetComponent<Hits>()->count;
  state.counters["contacts"] = contacts;
}
BENCHMARK(BM_PhysicsStep)->Arg(1000);

// A step with nothing moved: the cost of keeping 1,000 areas in step with their objects.
void BM_PhysicsStepStill(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  Physics2D& physics = crowd.scene.Physics();
  for (int i = 0; i < 60; ++i) physics.Step(kFrame);
  const long long before = bench::Allocations();
  for (auto _ : state) physics.Step(kFrame);
  state.counters["allocs/step"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepStill)->Arg(1000);

// The battle at its busiest: 500 attackers walking in from the edge towards the centre, 500
// shots flying out from the turrets at the centre, 200 loot items lying still where attackers fell.
// Attackers that reach the centre and shots that leave the field start over, so the crowd keeps
// its size and pairs keep meeting and parting.
struct Battle {
  static constexpr int Attackers = 500;
  static constexpr int Shots = 500;
  static constexpr int Loot = 200;
  static constexpr float Field = 12.0f;

  Battle() {
    for (int i = 0; i < Attackers; ++i) Add(0.3f, PhysicsLayers::Enemy, attackers);
    for (int i = 0; i < Shots; ++i) Add(0.08f, PhysicsLayers::Friendly, shots);
    for (int i = 0; i < Loot; ++i) {
      const auto k = static_cast<float>(i);
      const float ring = 2.0f + (Field - 3.0f) * std::fmod(k * 0.618034f, 1.0f);
      const float angle = k * 2.399963f;
      Add(0.25f, PhysicsLayers::Default, loot).SetPosition({ring * std::cos(angle), ring * std::sin(angle), 0.0f});
    }
    Move(0.0f);
  }

  SceneObject& Add(float radius, int layer, std::vector<SceneObject*>& into) {
    SceneObject& object = scene.CreateObject("Unit");
    object.SetLayer(layer);
    object.AddComponent<CircleArea>(radius);
    object.AddComponent<Hits>();
    into.push_back(&object);
    return object;
  }

  // Attackers walk at 0.5 to 1.5 units a second along their own spokes; shots fly at 12 to 18.
  void Move(float time) {
    for (std::size_t i = 0; i < attackers.size(); ++i) {
      const auto k = static_cast<float>(i);
      const float speed = 0.5f + std::fmod(k * 0.618034f, 1.0f);
      const float travelled = std::fmod(k * 0.37f + time * speed, Field - 1.0f);
      const float angle = k * 2.399963f + 0.2f * std::sin(time * 0.5f + k);
      Place(*attackers[i], Field - travelled, angle);
    }
    for (std::size_t i = 0; i < shots.size(); ++i) {
      const auto k = static_cast<float>(i);
      const float speed = 12.0f + 6.0f * std::fmod(k * 0.618034f, 1.0f);
      const float travelled = std::fmod(k * 0.61f + time * speed, Field);
      Place(*shots[i], 0.5f + travelled, k * 0.7853982f + 0.013f * k);
    }
  }

  static void Place(SceneObject& object, float ring, float angle) {
    object.SetPosition({ring * std::cos(angle), ring * std::sin(angle), 0.0f});
  }

  int Contacts() const {
    int contacts = 0;
    for (const auto* group : {&attackers, &shots, &loot}) {
      for (SceneObject* object : *group) contacts += object->GetComponent<Hits>()->count;
    }
    return contacts;
  }

  Scene scene;
  std::vector<SceneObject*> attackers;
  std::vector<SceneObject*> shots;
  std::vector<SceneObject*> loot;
};

void BM_PhysicsStepBattle(benchmark::State& state) {
  Battle battle;
  Physics2D& physics = battle.scene.Physics();
  float time = 0.0f;
  for (int i = 0; i < 600; ++i) {
    time += kFrame;
    battle.Move(time);
    physics.Step(kFrame);
  }
  const int warmContacts = battle.Contacts();
  const long long before = bench::Allocations();
  for (auto _ : state) {
    state.PauseTiming();
    time += kFrame;
    battle.Move(time);
    state.ResumeTiming();
    physics.Step(kFrame);
  }
  state.counters["allocs/step"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  // Each contact reaches both objects, so a pair that meets counts twice.
  state.counters["contacts/step"] =
      static_cast<double>(battle.Contacts() - warmContacts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepBattle);

void BM_OverlapCircle(benchmark::State& state) {
  Crowd crowd(1000);
  Physics2D& physics = crowd.scene.Physics();
  physics.Step(kFrame);
  std::vector<TriggerArea*> results;
  results.reserve(64);
  const long long before = bench::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics.OverlapCircle({3.0f, 2.0f}, 1.5f, results, physics.GetMask({"Enemy"})));
  }
  state.counters["allocs/query"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["found"] = static_cast<double>(results.size());
}
BENCHMARK(BM_OverlapCircle);

// The first query after a step in which the whole crowd moved: it brings the queries' tree up
// to date with every area before it looks.
void BM_OverlapCircleAfterMoving(benchmark::State& state) {
  Crowd crowd(1000);
  Physics2D& physics = crowd.scene.Physics();
  float time = kSettledCrowd;
  std::vector<TriggerArea*> results;
  results.reserve(64);
  for (int i = 0; i < 60; ++i) {
    time += kFrame;
    crowd.Move(time);
    physics.Step(kFrame);
    physics.OverlapCircle({3.0f, 2.0f}, 1.5f, results);
  }
  const long long before = bench::Allocations();
  for (auto _ : state) {
    state.PauseTiming();
    time += kFrame;
    crowd.Move(time);
    physics.Step(kFrame);
    state.ResumeTiming();
    benchmark::DoNotOptimize(physics.OverlapCircle({3.0f, 2.0f}, 1.5f, results, physics.GetMask({"Enemy"})));
  }
  state.counters["allocs/query"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircleAfterMoving);

void BM_RayCastAll(benchmark::State& state) {
  Crowd crowd(1000);
  Physics2D& physics = crowd.scene.Physics();
  physics.Step(kFrame);
  std::vector<RayHit> hits;
  hits.reserve(64);
  const long long before = bench::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(physics.RayCastAll({0.0f, 0.0f}, {0.8f, 0.6f}, 6.0f, hits));
  }
  state.counters["allocs/query"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["found"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RayCastAll);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
