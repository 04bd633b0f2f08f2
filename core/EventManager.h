#pragma once
// The game's event bus: a component on one object of the battlefield scene. Senders raise an
// Event with an EventParam; every listener of that event runs at once, in subscription order.
//
// Components subscribe their listeners in OnEnabled and remove them in OnDisabled, so inactive
// and pooled objects hear nothing. Listeners added or removed during a raise only affect later
// raises; raises may nest, and an inner raise completes before the outer one goes on.

#include <array>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "platform/Component.h"

namespace redoubt {

class EventManager : public Component {
 public:
  // The bus of the active scene, found on first use (nullptr, with an error logged, when the
  // scene holds none; it looks again on the next call).
  static EventManager* Instance();

  // Creates the listener table if it does not exist yet.
  void Init();

  static void StartListening(Event eventName, const EventListener& listener);
  static void StopListening(Event eventName, const EventListener& listener);
  static void TriggerEvent(Event eventName, const EventParam& eventParam);
  static void TriggerEvent(Event eventName) { TriggerEvent(eventName, NoPayload()); }

  // Whether the event has an entry (at least one listener), and how many listeners it holds.
  bool HasEntry(Event eventName) const;
  std::size_t ListenerCount(Event eventName) const;

 protected:
  void OnDestroyed() override;

 private:
  using Listeners = std::vector<EventListener>;
  // An entry is shared with the raises running over it; a change while it is shared replaces
  // it with a copy, which is what keeps each raise on the sequence it started with.
  using Entry = std::shared_ptr<Listeners>;

  static const EventParam& NoPayload();

  std::unique_ptr<std::array<Entry, kEventCount>> eventDictionary;
  static EventManager* eventManager;
};

}  // namespace redoubt
