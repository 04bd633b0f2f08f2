/*
 * Holds one heap-allocated listener list per event and keeps changes to it apart from raises in
 * progress. Adding and removing both go through Writable, which decides whether the list can be
 * edited in place or must be replaced by a copy. An event without listeners has a null entry.
 */
#include "core/EventManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {

namespace {

// Numbers out of range share slot 0 with None, so the table is never indexed past its end.
std::size_t IndexOf(Event eventName) {
  const auto index = static_cast<std::size_t>(eventName);
  return index < kEventCount ? index : 0;
}

}  // namespace

EventManager* EventManager::FindInstance() {
  Scene* scene = Scene::Active();
  EventManager* found = scene ? scene->FindComponent<EventManager>() : nullptr;
  if (!found) {
    Log::Error("One active EventManager is required in the scene.");
    return nullptr;
  }
  eventManager = found;
  // The table must exist before the bus is handed out, since StartListening uses it without a
  // check.
  found->Init();
  return found;
}

void EventManager::Init() {
  if (!eventDictionary) eventDictionary = std::make_unique<Dictionary>();
}

EventManager::~EventManager() {
  if (eventManager == this) eventManager = nullptr;
  if (!eventDictionary) return;
  for (Entry& entry : *eventDictionary) {
    delete entry;
    entry = nullptr;
  }
}

void EventManager::OnDestroyed() {
  if (eventManager == this) eventManager = nullptr;
}

const EventParam& EventManager::NoPayload() {
  static const EventParam none;
  return none;
}

bool EventManager::HasEntry(Event eventName) const {
  return eventDictionary && (*eventDictionary)[IndexOf(eventName)] != nullptr;
}

std::size_t EventManager::ListenerCount(Event eventName) const {
  if (!HasEntry(eventName)) return 0;
  return (*eventDictionary)[IndexOf(eventName)]->calls.size();
}

EventManager::Listeners& EventManager::Writable(Entry& entry) {
  if (entry == nullptr) {
    entry = new Listeners();
  } else if (entry->raising > 0) {
    // The copy starts with no raises of its own. If two nested raises walk the old list, its count
    // of 2 falls to 0 as they finish, and the last one deletes it.
    auto* copy = new Listeners{entry->calls, entry->keepAlive, 0, false};
    entry->retired = true;
    entry = copy;
  }
  return *entry;
}

void EventManager::Release(Listeners* listeners) {
  if (listeners->raising == 0) {
    delete listeners;
  } else {
    listeners->retired = true;  // the last raise walking it deletes it
  }
}

void EventManager::StartListening(Event eventName, const EventListener& listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  Listeners& listeners = Writable((*bus->eventDictionary)[IndexOf(eventName)]);
  // Both vectors grow together, as they share indexes. Duplicates are kept, so a listener added
  // twice is called twice.
  listeners.calls.push_back({listener.Target(), listener.GetOperation()});
  listeners.keepAlive.push_back(listener.KeepAlive());
}

void EventManager::StopListening(Event eventName, const EventListener& listener) {
  // While the scene shuts down the bus may already be gone; there is nothing to leave then.
  EventManager* bus = eventManager;
  if (!bus || !bus->eventDictionary) return;
  Entry& entry = (*bus->eventDictionary)[IndexOf(eventName)];
  if (!entry) return;
  const auto& current = entry->calls;
  // The search runs from the back, so of equal listeners the latest added goes first.
  auto found = std::find(current.rbegin(), current.rend(), Call{listener.Target(), listener.GetOperation()});
  if (found == current.rend()) return;
  // base() points one past the match: in a list of three with the match at index 2, it is 3 and
  // the position 2.
  const auto position = std::distance(current.begin(), found.base()) - 1;
  if (current.size() == 1) {
    Release(entry);
    entry = nullptr;
    return;
  }
  // Writable may swap in a copy, so the position is kept as an index, which holds in either list.
  Listeners& listeners = Writable(entry);
  listeners.calls.erase(listeners.calls.begin() + position);
  listeners.keepAlive.erase(listeners.keepAlive.begin() + position);
}

}  // namespace redoubt
