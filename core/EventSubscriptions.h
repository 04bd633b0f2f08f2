#pragma once
// The bus listeners of one component, kept together so that subscribing and leaving are one
// call each. The component still owns its listener fields, named after their events:
//
//   void UpgradeManager::OnCreated() {
//     subscriptions.Listen<&UpgradeManager::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
//   }
//   void UpgradeManager::OnEnabled() { subscriptions.StartListening(); }
//   void UpgradeManager::OnDisabled() { subscriptions.StopListening(); }
//
// Listen is meant for OnCreated; subscribing and leaving allocate nothing.

#include <vector>

#include "core/Event.h"
#include "core/EventListener.h"
#include "core/EventManager.h"

namespace redoubt {

class EventSubscriptions {
 public:
  // Binds listener to target->*Method and remembers it for eventName; the listener field must
  // live as long as this object (both belong to the same component).
  template <auto Method, class T>
  void Listen(Event eventName, EventListener& listener, T* target) {
    listener = EventListener::Bind<Method>(target);
    Add(eventName, listener);
  }
  // Remembers an already bound listener.
  void Add(Event eventName, EventListener& listener);

  // Subscribes every listener, in the order they were added; a second call does nothing.
  void StartListening();
  // Removes every listener; nothing happens when they are not subscribed.
  void StopListening();
  bool Listening() const { return listening; }

 private:
  struct Subscription {
    Event eventName;
    EventListener* listener;
    EventManager::Ticket ticket = EventManager::kNoTicket;  // while listening
  };
  std::vector<Subscription> subscriptions;
  bool listening = false;
};

}  // namespace redoubt
