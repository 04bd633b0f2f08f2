#include "core/EventManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {

EventManager* EventManager::eventManager = nullptr;

namespace {

std::size_t IndexOf(Event eventName) {
  const auto index = static_cast<std::size_t>(eventName);
  return index < kEventCount ? index : 0;
}

}  // namespace

EventManager* EventManager::Instance() {
  if (eventManager) return eventManager;
  Scene* scene = Scene::Active();
  EventManager* found = scene ? scene->FindComponent<EventManager>() : nullptr;
  if (!found) {
    Log::Error("One active EventManager is required in the scene.");
    return nullptr;
  }
  eventManager = found;
  found->Init();
  return found;
}

void EventManager::Init() {
  if (!eventDictionary) eventDictionary = std::make_unique<std::array<Entry, kEventCount>>();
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
  return (*eventDictionary)[IndexOf(eventName)]->size();
}

void EventManager::StartListening(Event eventName, const EventListener& listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  Entry& entry = (*bus->eventDictionary)[IndexOf(eventName)];
  if (!entry) {
    entry = std::make_shared<Listeners>();
  } else if (entry.use_count() > 1) {
    // A raise is walking this sequence: it keeps the old one, later raises see the new one.
    entry = std::make_shared<Listeners>(*entry);
  }
  entry->push_back(listener);
}

void EventManager::StopListening(Event eventName, const EventListener& listener) {
  // While the scene shuts down the bus may already be gone; there is nothing to leave then.
  EventManager* bus = eventManager;
  if (!bus || !bus->eventDictionary) return;
  Entry& entry = (*bus->eventDictionary)[IndexOf(eventName)];
  if (!entry) return;
  auto found = std::find(entry->rbegin(), entry->rend(), listener);
  if (found == entry->rend()) return;
  const auto position = std::distance(entry->begin(), found.base()) - 1;
  if (entry->size() == 1) {
    entry.reset();
    return;
  }
  if (entry.use_count() > 1) entry = std::make_shared<Listeners>(*entry);
  entry->erase(entry->begin() + position);
}

void EventManager::TriggerEvent(Event eventName, const EventParam& eventParam) {
  EventManager* bus = Instance();
  if (!bus) return;
  const Entry& entry = (*bus->eventDictionary)[IndexOf(eventName)];
  if (!entry) return;
  // Holding the sequence keeps it alive and unchanged for this raise, whatever listeners do.
  const Entry snapshot = entry;
  for (const EventListener& listener : *snapshot) listener(eventParam);
}

}  // namespace redoubt
