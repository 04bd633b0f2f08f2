// The scripted player starts research by pressing the research entry's button, as a player does,
// so the menu's multiplier decides how many levels it queues.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/ScriptedPlayer.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchData.h"

namespace redoubt {
namespace {

// Builds the whole game from the default content, lets a scripted player start one research and
// records what the queue event reports. The multiplier and the balances are set after the build
// and before the press. The listener is attached only around that press, so it hears nothing from
// the setup frame.
TEST(ScriptedResearch, TheResearchEntrysButtonQueuesByTheMenusMultiplier) {
  Random::Shared().Seed(1);
  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  ASSERT_TRUE(content.Load(DefaultContentFolder()).Ok());
  ASSERT_TRUE(game.Build(scene, {content.store, clock, &storage, true}).Ok());
  ScriptedPlayer& player = game.AddScriptedPlayer(scene, true, "");
  scene.RunFrame(1.0f / 60.0f);
  auto* multiplier = content.store.Find<IntVariable>("purchaseMultiplier");
  ASSERT_NE(multiplier, nullptr);
  multiplier->RuntimeValue = 1;  // x10
  for (ResearchData* item : content.store.All<ResearchData>()) {
    // Plain assignment, so a currency shared by several entries still ends at 1e12.
    if (item->Currency() && item->Currency()->Value()) item->Currency()->Value()->RuntimeValue = 1e12;
  }
  std::vector<std::int32_t> states;
  EventListener queued = EventListener::FromCallable([&](const EventParam& p) {
    if (const auto* state = p.TryGet<std::int32_t>(1)) states.push_back(*state);
  });
  EventManager::StartListening(Event::OnResearchQueued, queued);
  const bool started = player.StartResearch();
  // Stops before the assertion below, because a failing ASSERT returns at once and the callable
  // refers to the local vector.
  EventManager::StopListening(Event::OnResearchQueued, queued);
  ASSERT_TRUE(started);
  // Comparing whole vectors checks the count too: a second event carrying a number would fail.
  EXPECT_EQ(states, (std::vector<std::int32_t>{1}));
}

}  // namespace
}  // namespace redoubt
