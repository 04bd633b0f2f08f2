// The event bus against a plain loop over callbacks, and the object pool's spawn and despawn.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/EventManager.h"
#include "core/SimplePool.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

// The work each listener does: add the payload's number to a total.
struct Listener {
  double total = 0.0;
  void Hear(const EventParam& param) { total += param.Get<double>(0); }
};

void BM_TriggerEvent(benchmark::State& state) {
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  // Sized once and not grown afterwards: the bus is handed the address of each element, so a
  // reallocation would leave it calling into freed memory.
  std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
  for (Listener& listener : listeners) {
    EventManager::StartListening(Event::OnStatChanged, EventListener::Bind<&Listener::Hear>(&listener));
  }
  EventParam payload(EventValue(1.0));  // reused, as frequent senders do
  // Read once the scene, the listeners and the payload exist, so their allocations stay out of the
  // per-raise figure.
  const long long before = bench::Allocations();
  for (auto _ : state) {
    EventManager::TriggerEvent(Event::OnStatChanged, payload);
    // Makes the compiler treat the totals as read after each raise, so the additions cannot be
    // dropped or merged across iterations.
    benchmark::ClobberMemory();
  }
  state.counters["allocs/raise"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  // The count is of calls heard, not of raises. kIsRate divides it by the elapsed seconds and
  // kInvert turns that into seconds per call: 1,000 raises to 10 listeners in 50 microseconds are
  // 200 million calls a second, shown inverted as 5n.
  state.counters["ns/listener"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(listeners.front().total);
}
BENCHMARK(BM_TriggerEvent)->Arg(1)->Arg(10)->Arg(100);

void BM_PlainFunctionLoop(benchmark::State& state) {
  std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
  std::vector<std::function<void(const EventParam&)>> callbacks;
  for (Listener& listener : listeners) {
    // The capture is a reference into listeners, so that vector must keep its size here too.
    callbacks.emplace_back([&listener](const EventParam& p) { listener.Hear(p); });
  }
  EventParam payload(EventValue(1.0));
  for (auto _ : state) {
    for (const auto& callback : callbacks) callback(payload);
    benchmark::ClobberMemory();
  }
  state.counters["ns/listener"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(listeners.front().total);
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

struct Marker : Component {
  int enabled = 0;
  void OnEnabled() override { ++enabled; }
};

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Scene scene;
  // A few templates, as in battle: the despawn scans the pools one by one.
  std::vector<SceneObject*> templates;
  for (const char* name : {"Attacker", "Bullet", "Loot", "Decal", "Floating Text"}) {
    templates.push_back(&scene.CreateTemplate(name, [](SceneObject& o) { o.AddComponent<Marker>(); }));
  }
  // The index follows the order of the names above, where 1 is "Bullet".
  SceneObject& bullet = *templates[1];
  // Done before the allocation count is read, so filling the pool is not charged to the loop. Each
  // pass gives its shot back before the next spawn, so no more than one is out at a time.
  SimplePool::Preload(bullet, 16);
  const long long before = bench::Allocations();
  for (auto _ : state) {
    SceneObject* shot = SimplePool::Spawn(bullet, {1.0f, 2.0f, 0.0f}, 30.0f);
    SimplePool::Despawn(*shot);
  }
  state.counters["allocs/iteration"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoolSpawnDespawn);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
