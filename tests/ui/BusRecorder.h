/*
 * Subscribes one listener per listed event, tallies the deliveries and keeps the object found in
 * slot 0; the destructor unsubscribes the same listeners.
 */
#pragma once
// Counts what the bus carried during a test, and which object each window event named.

#include <map>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "platform/SceneObject.h"

namespace redoubt {

class BusRecorder {
 public:
  explicit BusRecorder(std::vector<Event> events) {
    for (Event event : events) {
      auto listener = EventListener::FromCallable([this, event](const EventParam& param) {
        ++counts[event];
        if (const auto* object = param.TryGet<SceneObject*>(0)) objects[event].push_back(*object);
      });
      EventManager::StartListening(event, listener);
      listeners.emplace_back(event, listener);
    }
  }
  ~BusRecorder() {
    for (auto& [event, listener] : listeners) EventManager::StopListening(event, listener);
  }
  // The listeners capture this, so a copy would leave them writing to the original.
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  int Count(Event event) const {
    const auto found = counts.find(event);
    return found == counts.end() ? 0 : found->second;
  }
  // Not const because operator[] adds an empty list for an event never seen; the reference stays
  // valid and grows with later deliveries.
  const std::vector<SceneObject*>& Objects(Event event) { return objects[event]; }

 private:
  std::vector<std::pair<Event, EventListener>> listeners;
  std::map<Event, int> counts;
  std::map<Event, std::vector<SceneObject*>> objects;
};

}  // namespace redoubt
