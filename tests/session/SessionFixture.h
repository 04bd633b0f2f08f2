#pragma once
// A scene holding only what the session needs: the bus, money, the settings and the
// game controller, on an in-memory data folder and a clock the test moves.

#include <memory>
#include <string>
#include <vector>

#include "battle/attackers/waves/StandInWaveManager.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "session/GameController.h"
#include "session/SaveSystem.h"
#include "session/SettingController.h"
#include "session/SettingData.h"
#include "tests/EngineState.h"

namespace redoubt::testing {

// The shared values and assets a session points at; they outlive any one scene, as content does.
struct SessionAssets {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  DoubleVariable moneyAmount{"moneyAmount"};
  DoubleVariable startingMoney{"startingMoney"};
  CurrencyData money{"Money"};
  IntVariable purchaseMultiplier{"purchaseMultiplier"};
  SettingData settings{"settings"};
  StandInWaveManager waveManager;
  RenderPace renderPace;
  FaultyStorage storage;
  FakeClock clock{DateTime::FromLocal({2026, 1, 31, 14, 5, 9, 0}, 60)};

  SessionAssets() {
    money.value = &moneyAmount;
    SaveSystem::UseStorage(&storage);
    SaveSystem::UseClock(&clock);
  }
  ~SessionAssets() {
    SaveSystem::UseStorage(nullptr);
    SaveSystem::UseClock(nullptr);
  }
};

// Every event raised, by name, in order; and the payloads of the stat events.
class EventJournal {
 public:
  EventJournal() {
    for (int number = 1; number < static_cast<int>(kEventCount); ++number) {
      const Event event = static_cast<Event>(number);
      listeners.push_back(EventListener::FromCallable([this, event](const EventParam& p) {
        names.push_back(EventName(event));
        if (event == Event::OnStatChanged) {
          stats.push_back({p.Get<std::string>(0), p.Get<double>(1), p.Get<StatOperation>(2)});
        }
      }));
      EventManager::StartListening(event, listeners.back());
    }
  }

  struct Stat {
    std::string key;
    double value;
    StatOperation operation;
  };

  // The names without the per-second time-played reports.
  std::vector<std::string> WithoutStats() const {
    std::vector<std::string> result;
    for (const auto& name : names) {
      if (name != "OnStatChanged") result.push_back(name);
    }
    return result;
  }

  std::vector<std::string> names;
  std::vector<Stat> stats;

 private:
  std::vector<EventListener> listeners;
};

// One run of the game: a scene with the session's objects. Destroying it ends the run.
struct SessionScene {
  explicit SessionScene(SessionAssets& assets, bool withSettings = true) {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    journal = std::make_unique<EventJournal>();
    const SaveLocation saves{&assets.storage, &assets.clock};
    if (withSettings) {
      settings = &scene.CreateObject("Settings").AddComponent<SettingController>(SettingController::Definition{
          .settingData = &assets.settings, .purchaseMultiplier = &assets.purchaseMultiplier, .saveLocation = saves});
    }
    controller = &scene.CreateObject("Game Controller")
                      .AddComponent<GameController>(GameController::Definition{
                          .money = &assets.money,
                          .startingMoney = &assets.startingMoney,
                          .waveManager = &assets.waveManager,
                          .clock = &assets.clock,
                          .settings = withSettings ? &assets.settings : nullptr,
                          .saveLocation = saves,
                          .renderPace = &assets.renderPace});
  }

  // Runs frames of 1/60 s for the given game time, moving the wall clock along.
  void Run(SessionAssets& assets, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      assets.clock.Advance(Duration(1.0 / 60.0));
      scene.RunFrame(1.0f / 60.0f);
    }
  }

  Scene scene;
  std::unique_ptr<EventJournal> journal;
  SettingController* settings = nullptr;
  GameController* controller = nullptr;
};

}  // namespace redoubt::testing
