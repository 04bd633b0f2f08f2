/*
 * Checks that a component's event subscriptions follow its active state. The fixture places an
 * EventManager in a fresh scene. Listening binds two listeners in OnCreated, then starts and stops
 * them in OnEnabled and OnDisabled, and its handlers append to the shared vector heard. The tests
 * fire events through the static trigger and judge the outcome by heard or by the manager's own
 * entries and listener counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

// Outlives each fixture, so the fixture constructor clears it; otherwise the sizes checked in one
// test would include another test's events.
std::vector<std::string> heard;

// A component wired the way every game component is: listeners bound once on creation,
// subscribed while active and enabled.
class Listening : public Component {
 public:
  void OnSaveGame(const EventParam&) { heard.push_back("save"); }
  void OnLoadGame(const EventParam&) { heard.push_back("load"); }

  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
  EventSubscriptions subscriptions;

 protected:
  void OnCreated() override {
    subscriptions.Listen<&Listening::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
    subscriptions.Listen<&Listening::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
  }
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
};

class EventSubscriptionsTest : public ::testing::Test {
 protected:
  EventSubscriptionsTest() {
    heard.clear();
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
  }
  Scene scene;
};

TEST_F(EventSubscriptionsTest, AnActiveComponentHearsItsEventsAndAnInactiveOneNothing) {
  SceneObject& object = scene.CreateObject("Listener");
  auto& listening = object.AddComponent<Listening>();
  EventManager::TriggerEvent(Event::OnSaveGame);
  EventManager::TriggerEvent(Event::OnLoadGame);
  EXPECT_EQ(heard, (std::vector<std::string>{"save", "load"}));
  // A second bind of the same method and object compares equal to the stored listener, so equality
  // goes by target.
  EXPECT_EQ(listening.onSaveGameListener, EventListener::Bind<&Listening::OnSaveGame>(&listening));

  object.SetActive(false);
  EventManager::TriggerEvent(Event::OnSaveGame);
  EXPECT_EQ(heard.size(), 2u);
  // When the last listener leaves, the manager drops the event's entry instead of keeping an empty
  // one.
  EXPECT_FALSE(EventManager::Instance()->HasEntry(Event::OnSaveGame));

  object.SetActive(true);
  EventManager::TriggerEvent(Event::OnSaveGame);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(EventSubscriptionsTest, StartingTwiceSubscribesOnceAndStoppingTwiceIsHarmless) {
  SceneObject& object = scene.CreateObject("Listener");
  auto& listening = object.AddComponent<Listening>();
  // AddComponent has already enabled the component and so subscribed it; this is the second start,
  // and the count must stay at 1.
  listening.subscriptions.StartListening();
  EXPECT_EQ(EventManager::Instance()->ListenerCount(Event::OnSaveGame), 1u);
  listening.subscriptions.StopListening();
  listening.subscriptions.StopListening();
  EXPECT_EQ(EventManager::Instance()->ListenerCount(Event::OnSaveGame), 0u);
}

}  // namespace
}  // namespace redoubt
