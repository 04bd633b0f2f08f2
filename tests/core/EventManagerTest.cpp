/*
 * Drives the event bus through its static calls: subscribing appends a listener to an event's
 * sequence, a raise runs that sequence in order before it returns, and a stop takes one place out
 * of it. The BusTest cases share a scene that holds the bus and a list of names that recorders
 * append to, so one comparison checks both who ran and in which order. A bus must be in the scene
 * before the first subscription, because without one the calls have no effect. The remaining tests
 * cover a missing or destroyed bus, the event numbers and typed payload records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

// A scene holding the bus, as the battlefield does.
class BusTest : public ::testing::Test {
 protected:
  BusTest() { scene.CreateObject("Event Manager").AddComponent<EventManager>(); }

  // The name is captured by value, so the listener stays usable after this call returns; the
  // captured fixture pointer ties it to the running test.
  EventListener Recorder(std::string name) {
    return EventListener::FromCallable([this, name](const EventParam&) { calls.push_back(name); });
  }

  Scene scene;
  std::vector<std::string> calls;
};

struct Counter {
  int calls = 0;
  void Hear(const EventParam&) { ++calls; }
};

TEST_F(BusTest, ListenerIdentityIsTargetAndOperation) {
  // Two objects of one type, so that the bound target is the sole difference between the listeners
  // compared below.
  Counter a, b;
  const auto hearA = EventListener::Bind<&Counter::Hear>(&a);
  EXPECT_EQ(hearA, EventListener::Bind<&Counter::Hear>(&a));
  EXPECT_FALSE(hearA == EventListener::Bind<&Counter::Hear>(&b));

  // Removing an equal listener built later removes the one added earlier.
  EventManager::StartListening(Event::OnResetGame, hearA);
  EventManager::StopListening(Event::OnResetGame, EventListener::Bind<&Counter::Hear>(&a));
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(a.calls, 0);
}

// The sequence is not a set: two subscriptions give 2 calls in the first raise, one stop removes
// one of them, and the second raise adds 1 to make 3.
TEST_F(BusTest, DuplicatesRunTwiceAndOneStopLeavesOne) {
  Counter counter;
  const auto hear = EventListener::Bind<&Counter::Hear>(&counter);
  EventManager::StartListening(Event::OnGamePaused, hear);
  EventManager::StartListening(Event::OnGamePaused, hear);
  EventManager::TriggerEvent(Event::OnGamePaused);
  EXPECT_EQ(counter.calls, 2);
  EventManager::StopListening(Event::OnGamePaused, hear);
  EventManager::TriggerEvent(Event::OnGamePaused);
  EXPECT_EQ(counter.calls, 3);
}

TEST_F(BusTest, StopRemovesTheLastOccurrenceAndEmptyEntriesDisappear) {
  const auto first = Recorder("first");
  const auto second = Recorder("second");
  EventManager::StartListening(Event::OnSaveGame, first);
  EventManager::StartListening(Event::OnSaveGame, second);
  EventManager::StartListening(Event::OnSaveGame, first);
  // The sequence is first, second, first here. Taking out the last match leaves first, second;
  // taking out the earliest would leave second, first and fail the comparison.
  EventManager::StopListening(Event::OnSaveGame, first);
  EventManager::TriggerEvent(Event::OnSaveGame);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  EventManager* bus = EventManager::Instance();
  EventManager::StopListening(Event::OnSaveGame, first);
  // Stopping a listener that was not subscribed must change nothing, so second still keeps the
  // entry alive after this line.
  EventManager::StopListening(Event::OnSaveGame, Recorder("never added"));
  EXPECT_TRUE(bus->HasEntry(Event::OnSaveGame));
  EventManager::StopListening(Event::OnSaveGame, second);
  EXPECT_FALSE(bus->HasEntry(Event::OnSaveGame));
  calls.clear();
  EventManager::TriggerEvent(Event::OnSaveGame);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BusTest, ChangesDuringARaiseOnlyAffectLaterRaises) {
  const auto late = Recorder("late");
  const auto added = Recorder("added");
  // The lambda holds references to late and added, so both must outlive the raises that run it.
  const auto remover = EventListener::FromCallable([&](const EventParam&) {
    calls.push_back("remover");
    EventManager::StopListening(Event::OnResetGame, late);
    EventManager::StartListening(Event::OnResetGame, added);
  });
  EventManager::StartListening(Event::OnResetGame, remover);
  EventManager::StartListening(Event::OnResetGame, late);

  EventManager::TriggerEvent(Event::OnResetGame);
  // late still runs although remover has just taken it out, and added stays silent although it is
  // already subscribed: the raise works on the sequence as it stood at its start.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "late"}));
  calls.clear();
  // Without this stop the next raise would run remover again, which would put its own name in the
  // list and subscribe added a second time.
  EventManager::StopListening(Event::OnResetGame, remover);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(BusTest, ARemovalDuringARaiseOfTheOnlyListenerIsSafe) {
  // Declared before it is assigned because the lambda refers to the variable itself; by the time a
  // raise runs it, self holds the very listener that was subscribed.
  EventListener self;
  self = EventListener::FromCallable([&](const EventParam&) {
    calls.push_back("self");
    EventManager::StopListening(Event::OnGameResumed, self);
  });
  EventManager::StartListening(Event::OnGameResumed, self);
  // This raise empties the event's sequence while its listener is still running. The next raise
  // then finds nobody, which leaves a single "self".
  EventManager::TriggerEvent(Event::OnGameResumed);
  EventManager::TriggerEvent(Event::OnGameResumed);
  EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

// Raising is a plain nested call, not a queue: a queue would run outer 2 before inner 1.
TEST_F(BusTest, NestedRaisesCompleteBeforeTheNextOuterListener) {
  EventManager::StartListening(Event::OnAttackerKilled, EventListener::FromCallable([&](const EventParam&) {
                                 calls.push_back("outer 1");
                                 EventManager::TriggerEvent(Event::OnStatChanged);
                               }));
  EventManager::StartListening(Event::OnAttackerKilled, Recorder("outer 2"));
  EventManager::StartListening(Event::OnStatChanged, Recorder("inner 1"));
  EventManager::StartListening(Event::OnStatChanged, Recorder("inner 2"));
  EventManager::TriggerEvent(Event::OnAttackerKilled);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

// Leaving by ticket: pooled objects come and go many times, and every raise must still run the
// listeners left in the order they subscribed, a returning one at the end.
TEST_F(BusTest, TicketsLeaveTheirOwnPlaceAndTheOrderStaysTheOrderOfSubscribing) {
  // The two vectors run in parallel: tickets[i] is the latest ticket handed out for listeners[i].
  std::vector<EventListener> listeners;
  std::vector<EventManager::Ticket> tickets;
  for (int i = 0; i < 40; ++i) {
    listeners.push_back(Recorder(std::to_string(i)));
    tickets.push_back(EventManager::StartListening(Event::OnAttackerKilled, listeners.back()));
  }
  // Every listener but 5, 17 and 30 leaves; far more places are empty than filled then, so the
  // sequence is packed on the way.
  for (int i = 0; i < 40; ++i) {
    // 37 of 40 places are vacated. The tickets of the three that stay are used further down, so
    // they must still work after the packing.
    if (i == 5 || i == 17 || i == 30) continue;
    EventManager::StopListening(Event::OnAttackerKilled, listeners[i], tickets[i]);
  }
  // 3 comes back after them, and 17 leaves and comes back last.
  tickets[3] = EventManager::StartListening(Event::OnAttackerKilled, listeners[3]);
  // The order goes from 5, 17, 30, 3 to 5, 30, 3 here, and the next subscription makes it 5, 30,
  // 3, 17.
  EventManager::StopListening(Event::OnAttackerKilled, listeners[17], tickets[17]);
  tickets[17] = EventManager::StartListening(Event::OnAttackerKilled, listeners[17]);
  EXPECT_EQ(EventManager::Instance()->ListenerCount(Event::OnAttackerKilled), 4u);
  EventManager::TriggerEvent(Event::OnAttackerKilled);
  EXPECT_EQ(calls, (std::vector<std::string>{"5", "30", "3", "17"}));

  // A ticket already used, or one of another listener, leaves only an equal listener.
  calls.clear();
  // Ticket 0 is spent, so the stop falls back on comparing listeners and removes 5.
  EventManager::StopListening(Event::OnAttackerKilled, listeners[5], tickets[0]);
  // Listener 6 has already left and ticket 30 belongs to listener 30. No equal listener is found,
  // so 30 must keep its place.
  EventManager::StopListening(Event::OnAttackerKilled, listeners[6], tickets[30]);
  EventManager::TriggerEvent(Event::OnAttackerKilled);
  EXPECT_EQ(calls, (std::vector<std::string>{"30", "3", "17"}));
  // For 3 and 17 these are the tickets from their return; the earlier ones were overwritten when
  // they subscribed again.
  for (int i : {30, 3, 17}) EventManager::StopListening(Event::OnAttackerKilled, listeners[i], tickets[i]);
  EXPECT_FALSE(EventManager::Instance()->HasEntry(Event::OnAttackerKilled));
}

// A raise runs the sequence it started with, whether a listener leaves by ticket or by identity.
TEST_F(BusTest, LeavingByTicketDuringARaiseOnlyAffectsLaterRaises) {
  std::vector<EventListener> listeners;
  std::vector<EventManager::Ticket> tickets;
  for (int i = 0; i < 12; ++i) listeners.push_back(Recorder(std::to_string(i)));
  // The first listener sends every other one away, then the rest run as the raise found them.
  const auto sender = EventListener::FromCallable([&](const EventParam&) {
    calls.push_back("sender");
    // tickets is read when the raise runs, not when the lambda is built, so the loop sees the
    // twelve tickets collected below.
    for (std::size_t i = 0; i < tickets.size(); ++i) {
      EventManager::StopListening(Event::OnResetGame, listeners[i], tickets[i]);
    }
  });
  EventManager::StartListening(Event::OnResetGame, sender);
  for (const EventListener& listener : listeners) {
    tickets.push_back(EventManager::StartListening(Event::OnResetGame, listener));
  }
  EventManager::TriggerEvent(Event::OnResetGame);
  std::vector<std::string> expected{"sender"};
  for (int i = 0; i < 12; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(calls, expected);
  calls.clear();
  // With no tickets left, the sender's loop does nothing in the second raise.
  tickets.clear();
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(calls, (std::vector<std::string>{"sender"}));
  EXPECT_EQ(EventManager::Instance()->ListenerCount(Event::OnResetGame), 1u);
}

TEST_F(BusTest, NoPayloadIsNotAnEmptyListAndListsAreCopied) {
  std::vector<bool> seen;
  EventManager::StartListening(Event::OnChangeSettings, EventListener::FromCallable([&](const EventParam& p) {
                                 seen.push_back(p.HasParameters());
                               }));
  // A raise without a payload reports no parameters, while the empty list in the next raise
  // reports that it has them: the flag tells whether a list was given, not whether it holds
  // values.
  EventManager::TriggerEvent(Event::OnChangeSettings);
  EventManager::TriggerEvent(Event::OnChangeSettings, EventParam(std::vector<EventValue>{}));
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  // The types are spelled out because a value is read back as the type it was boxed with.
  std::vector<EventValue> sender{std::int32_t{5}, std::string("Money")};
  const EventParam payload(sender);
  sender[0] = std::int32_t{6};
  sender.push_back(1.5);
  // The payload keeps its own two values: neither the 6 written to the sender's list nor the third
  // element added there may show up.
  EXPECT_EQ(payload.Count(), 2u);
  EXPECT_EQ(payload.Get<std::int32_t>(0), 5);
  EXPECT_EQ(payload.Get<std::string>(1), "Money");
  // Reading with another type than the sender boxed finds nothing.
  EXPECT_EQ(payload.TryGet<double>(0), nullptr);
}

TEST_F(BusTest, AReusedPayloadCarriesItsNewValues) {
  EventParam payload(std::vector<EventValue>{std::int32_t{0}, std::int32_t{0}});
  std::vector<std::int32_t> heard;
  EventManager::StartListening(Event::OnRedoubtHealthChanged, EventListener::FromCallable([&](const EventParam& p) {
                                 heard.push_back(p.Get<std::int32_t>(0));
                               }));
  for (std::int32_t health : {100, 90}) {
    // Overwrites slot 0 of the same payload between raises, so the listener hears 100 and then 90.
    payload.Set(0, health);
    EventManager::TriggerEvent(Event::OnRedoubtHealthChanged, payload);
  }
  EXPECT_EQ(heard, (std::vector<std::int32_t>{100, 90}));
}

TEST(BusWithoutScene, EveryLookupLogsAndNothingHappens) {
  LogCapture log;
  Scene scene;  // no event manager in it
  int calls = 0;
  EventManager::StartListening(Event::OnResetGame, EventListener::FromCallable([&](const EventParam&) { ++calls; }));
  EventManager::TriggerEvent(Event::OnResetGame);
  EventManager::StopListening(Event::OnResetGame, EventListener());
  EXPECT_EQ(calls, 0);
  // Three calls are made but two messages are expected, so a stop, start or raise that logs one
  // more breaks this.
  EXPECT_EQ(log.Count("One active EventManager is required in the scene."), 2);
}

TEST(BusLifetime, ComponentsLeavingAfterTheBusIsGoneDoNothing) {
  // A component that unsubscribes in OnDisabled, as every game component does, may be torn
  // down after the bus when the scene shuts down.
  struct Listener : Component {
    Counter counter;
    EventListener listener = EventListener::Bind<&Counter::Hear>(&counter);
    void OnEnabled() override { EventManager::StartListening(Event::OnResetGame, listener); }
    void OnDisabled() override { EventManager::StopListening(Event::OnResetGame, listener); }
  };
  // Declared outside both scopes so that it also captures what is logged while the scenes are torn
  // down.
  LogCapture log;
  {
    Scene scene;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    SceneObject& object = scene.CreateObject("Listener");
    auto& listener = object.AddComponent<Listener>();
    EventManager::TriggerEvent(Event::OnResetGame);
    EXPECT_EQ(listener.counter.calls, 1);
    object.SetActive(false);
    EventManager::TriggerEvent(Event::OnResetGame);
    EXPECT_EQ(listener.counter.calls, 1);
    // Reactivating subscribes the listener again, so the teardown at the end of this scope has a
    // live subscription to undo.
    object.SetActive(true);
  }
  {
    // A new scene gets a new bus, not the destroyed one.
    Scene scene;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), scene.FindComponent<EventManager>());
  }
  EXPECT_FALSE(log.Contains("required"));
}

TEST(EventNumbers, AreTheFixedOnes) {
  // The numbers are pinned: inserting an event in the middle of the enumeration would shift the
  // later ones and fail here.
  EXPECT_EQ(static_cast<int>(Event::OnStatChanged), 25);
  EXPECT_EQ(static_cast<int>(Event::OnLoseFocus), 36);
  EXPECT_EQ(static_cast<int>(Event::OnDailyMissionAdRewardAwarded), 50);
  EXPECT_STREQ(EventName(Event::OnFloatingTextDispatched), "OnFloatingTextDispatched");
  Event parsed;
  EXPECT_TRUE(EventFromNumber(44, parsed));
  EXPECT_EQ(parsed, Event::OnChangeSettings);
  // 51 and -1 lie just outside the accepted numbers and must be refused, not cast.
  EXPECT_FALSE(EventFromNumber(51, parsed));
  EXPECT_FALSE(EventFromNumber(-1, parsed));
}

}  // namespace
}  // namespace redoubt

namespace redoubt {
namespace {

TEST(EventParamRecords, ARecordIsReadBackOnlyAsItsOwnType) {
  struct Record {
    int wave = 7;
  } record;
  const EventParam payload{EventValue{RecordRef(&record)}};
  ASSERT_NE(payload.GetRecord<Record>(0), nullptr);
  EXPECT_EQ(payload.GetRecord<Record>(0)->wave, 7);
  // The record begins with an int, so a lookup that went by address alone would succeed here; the
  // type has to match too.
  EXPECT_EQ(payload.GetRecord<int>(0), nullptr);
}

}  // namespace
}  // namespace redoubt
