// Saving and loading a late-game save: 1,000 upgrades, 200 research, 100 missions and
// 300 statistics. The main figures use the in-memory storage, which never syncs to a device;
// the disk figure adds the real folder's fsyncs and says how much of a save is the device.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/FaultyStorage.h"
#include "platform/FileStorage.h"
#include "session/SaveJsonWriter.h"
#include "session/SaveSystem.h"

namespace redoubt {
namespace {

// Measures saving and loading of one large made-up save. Each benchmark lends SaveSystem a storage
// of its own through UseStorage, a setting that outlives the call, and sets it back to null while
// that storage is still alive, so no pointer to a dead local stays behind. The save is built from
// fixed formulas, so every run handles the same data. Two of the benchmarks time writing it, to
// memory and to a real folder; the third writes it once and then times reading it back.
SaveData LargeSave() {
  SaveData save;
  save.version = SaveSystem::GameVersion();
  save.newGame = false;
  save.startedPlaying = "31/01/2026 14:05:09+01:00";
  save.lastPlayed = "02/03/2026 09:10:11+01:00";
  save.lastPrestige = "01/03/2026 20:00:00+01:00";
  save.wave = 4321;
  save.maxWave = 5000;
  save.redoubt = {12000, 3400, 250, 9.87654321e12};
  // The section must hold a value before the loop writes through it; the loop also counts on a
  // fresh StatsSaveData having its three lists ready to push into.
  save.statistics = StatsSaveData{};
  for (int i = 0; i < 100; ++i) {
    save.statistics->intStats->push_back({"Int Statistic " + std::to_string(i), i * 1234});
    save.statistics->floatStats->push_back({"Float Statistic " + std::to_string(i), 0.1f * static_cast<float>(i)});
    // The added half keeps a fraction on large values: i = 1 gives 12345000000.5.
    save.statistics->doubleStats->push_back({"Double Statistic " + std::to_string(i), 1.2345e10 * i + 0.5});
  }
  save.currencies = std::vector<CurrencySaveData>{
      {"Money", 1.234567890123e18}, {"Stars", 420.0}, {"Medals", 17.5}, {"Research Materials", 3.0e6}};
  save.featureUnlocks = std::vector<FeatureSaveData>{};
  for (int i = 0; i < 40; ++i) save.featureUnlocks->push_back({"Feature " + std::to_string(i), true, true, i % 2 == 0});
  // This copies the list as it stands, so it has to come after the loop that fills the forty
  // entries.
  save.itemUnlocks = save.featureUnlocks;
  save.upgrades = std::vector<UpgradeSaveData>{};
  for (int i = 0; i < 1000; ++i) save.upgrades->push_back({"Upgrade Number " + std::to_string(i), i * 7});
  save.purchases = std::vector<PurchaseSaveData>{{"Bomber", 1}, {"Drone", 3}, {"Tank", 1}, {"Harvester", 1}};
  save.research = std::vector<ResearchSaveData>{};
  for (int i = 0; i < 200; ++i) {
    save.research->push_back({"Research Number " + std::to_string(i), i, i % 3 == 0, i % 4, "01/03/2026 20:00:00+01:00"});
  }
  save.skills = std::vector<SkillSaveData>{};
  for (int i = 0; i < 6; ++i) {
    save.skills->push_back({"Skill " + std::to_string(i), 12.5f, 30.25f, "01/03/2026 20:00:00+01:00", std::nullopt});
  }
  save.missions = std::vector<MissionSaveData>{};
  for (int i = 0; i < 100; ++i) {
    // The two flags overlap in different ways: mission 0 has both set, mission 1 only the first,
    // mission 5 only the second and mission 3 neither.
    save.missions->push_back({"Mission Number " + std::to_string(i), 1000.0 * i + 0.25, "01/03/2026 00:00:00+01:00",
                              i < 3, i % 5 == 0});
  }
  return save;
}

void BM_SaveDataJson(benchmark::State& state) {
  FaultyStorage storage;
  SaveSystem::UseStorage(&storage);
  // Built ahead of the loop, so the timing covers saving alone.
  const SaveData save = LargeSave();
  for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::SaveDataJson(save, false));
  // The size comes from a separate write after the timed loop, so it adds nothing to the measured
  // time.
  state.counters["bytes"] = static_cast<double>(SaveJsonWriter::Write(save).size());
  SaveSystem::UseStorage(nullptr);
}
BENCHMARK(BM_SaveDataJson)->Unit(benchmark::kMillisecond);

void BM_LoadDataJson(benchmark::State& state) {
  FaultyStorage storage;
  SaveSystem::UseStorage(&storage);
  // The loop needs a save to read, so one is stored here, untimed.
  SaveSystem::SaveDataJson(LargeSave(), false);
  for (auto _ : state) {
    SaveData loaded = SaveSystem::LoadDataJson("");
    benchmark::DoNotOptimize(loaded.wave);
  }
  SaveSystem::UseStorage(nullptr);
}
BENCHMARK(BM_LoadDataJson)->Unit(benchmark::kMillisecond);

// For information: the same save on a real folder, with its two fsyncs.
void BM_SaveDataJsonToDisk(benchmark::State& state) {
  const bench::BenchFolder folder("redoubt-bench-save");
  {
    // The inner block ends the storage's life before the folder's.
    FileStorage storage(folder.path);
    SaveSystem::UseStorage(&storage);
    const SaveData save = LargeSave();
    for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::SaveDataJson(save, false));
    SaveSystem::UseStorage(nullptr);
  }
}
BENCHMARK(BM_SaveDataJsonToDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace redoubt

BENCHMARK_MAIN();
