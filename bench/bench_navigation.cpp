// The navigation of the support units: a walkable square 12 units across with the Redoubt
// (radius 0.8) at its centre. A path query runs across the whole field round the Redoubt; the
// crowd steps 20 agents that keep driving between points on opposite sides of it, so they all
// move, meet and avoid each other all the time. Heap allocations per iteration are counted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchSupport.h"
#include "platform/NavAgent.h"
#include "platform/Navigation2D.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

NavigationFieldDefinition Battlefield() {
  NavigationFieldDefinition field;
  field.halfSize = 6.0f;
  field.obstacles = {{{0.0f, 0.0f}, 0.8f}};
  field.agentRadius = 0.25f;
  return field;
}

void BM_NavigationBuild(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.Navigation().Build(Battlefield()));
}
BENCHMARK(BM_NavigationBuild)->Unit(benchmark::kMillisecond);

void BM_NavigationPathAcrossTheField(benchmark::State& state) {
  Scene scene;
  scene.Navigation().Build(Battlefield());
  NavPath path;
  scene.Navigation().CalculatePath({-5.0f, 0.3f}, {5.0f, -0.3f}, path);
  const long long before = bench::Allocations();
  for (auto _ : state) {
    scene.Navigation().CalculatePath({-5.0f, 0.3f}, {5.0f, -0.3f}, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["allocs/query"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.status == NavPathStatus::Complete ? 1.0 : 0.0;
}
BENCHMARK(BM_NavigationPathAcrossTheField);

// Agents on a ring of radius 4, each sent to the point opposite; on arrival it turns back.
struct Crowd {
  explicit Crowd(int count) {
    scene.Navigation().Build(Battlefield());
    for (int i = 0; i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const Vector2 at{4.0f * std::cos(angle), 4.0f * std::sin(angle)};
      SceneObject& object = scene.CreateObject("Unit");
      object.SetPosition({at.x, at.y, 0.0f});
      NavAgentDefinition definition;
      definition.speed = 1.5f;
      definition.stoppingDistance = 0.3f;
      definition.avoidancePriority = i + 1;
      NavAgent& agent = object.AddComponent<NavAgent>(definition);
      agent.SetDestination({-at.x, -at.y});
      agents.push_back(&agent);
    }
  }

  void TurnBackThoseArrived() {
    for (NavAgent* agent : agents) {
      if (!agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance()) {
        agent->SetDestination(agent->Destination() * -1.0f);
      }
    }
  }

  bench::QuietLog quiet;
  Scene scene;
  std::vector<NavAgent*> agents;
};

// One crowd step (1/30 s) of moving agents: 5 (the shop's tanks and harvesters) and 20.
void BM_NavigationCrowdStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  Navigation2D& navigation = crowd.scene.Navigation();
  const float step = 1.0f / navigation.Definition().stepRate;
  for (int i = 0; i < 300; ++i) {
    crowd.TurnBackThoseArrived();
    navigation.Step(step);
  }
  const long long before = bench::Allocations();
  const auto stepsBefore = navigation.StepCount();
  for (auto _ : state) {
    crowd.TurnBackThoseArrived();
    navigation.Step(step);
  }
  state.counters["allocs/step"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["steps"] = static_cast<double>(navigation.StepCount() - stepsBefore);
}
BENCHMARK(BM_NavigationCrowdStep)->Arg(5)->Arg(20);

// 5 agents each driving back and forth along its own line across the field, 2 units from the
// next: no two come within reach of each other, as units spread over the field mostly are.
void BM_NavigationCrowdStepApart5(benchmark::State& state) {
  bench::QuietLog quiet;
  Scene scene;
  Navigation2D& navigation = scene.Navigation();
  navigation.Build(Battlefield());
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 5; ++i) {
    const float y = -4.0f + 2.0f * static_cast<float>(i);
    SceneObject& object = scene.CreateObject("Unit");
    object.SetPosition({-5.0f, y, 0.0f});
    NavAgentDefinition definition;
    definition.speed = 1.5f;
    definition.stoppingDistance = 0.3f;
    NavAgent& agent = object.AddComponent<NavAgent>(definition);
    agent.SetDestination({5.0f, y});
    agents.push_back(&agent);
  }
  const auto turnBack = [&agents] {
    for (NavAgent* agent : agents) {
      if (!agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance()) {
        const Vector2 to = agent->Destination();
        agent->SetDestination({-to.x, to.y});
      }
    }
  };
  const float step = 1.0f / navigation.Definition().stepRate;
  for (int i = 0; i < 300; ++i) {
    turnBack();
    navigation.Step(step);
  }
  for (auto _ : state) {
    turnBack();
    navigation.Step(step);
  }
}
BENCHMARK(BM_NavigationCrowdStepApart5);

// A 1/60 s frame's share of the navigation with the same agents (a step every other frame).
void BM_NavigationFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  Navigation2D& navigation = crowd.scene.Navigation();
  for (int i = 0; i < 600; ++i) {
    crowd.TurnBackThoseArrived();
    navigation.Step(1.0f / 60.0f);
  }
  for (auto _ : state) {
    crowd.TurnBackThoseArrived();
    navigation.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_NavigationFrame)->Arg(5)->Arg(20);

// 20 agents at rest (stopped): what an idle crowd costs a frame.
void BM_NavigationFrameIdle20(benchmark::State& state) {
  Crowd crowd(20);
  Navigation2D& navigation = crowd.scene.Navigation();
  for (NavAgent* agent : crowd.agents) agent->SetStopped(true);
  for (int i = 0; i < 120; ++i) navigation.Step(1.0f / 60.0f);
  const auto stepsBefore = navigation.StepCount();
  for (auto _ : state) navigation.Step(1.0f / 60.0f);
  state.counters["steps"] = static_cast<double>(navigation.StepCount() - stepsBefore);
}
BENCHMARK(BM_NavigationFrameIdle20);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
