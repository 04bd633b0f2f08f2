/*
 * Replays a component's remembered listeners onto the bus and takes them off again, holding each
 * ticket in between. The listening flag makes repeated calls harmless.
 */
#include "core/EventSubscriptions.h"

#include "core/EventManager.h"

namespace redoubt {

void EventSubscriptions::Add(Event eventName, EventListener& listener) {
  subscriptions.push_back(Subscription{eventName, &listener});
  // Added while already listening, it must subscribe here, because StartListening would return
  // early.
  if (listening) subscriptions.back().ticket = EventManager::StartListening(eventName, listener);
}

void EventSubscriptions::StartListening() {
  if (listening) return;
  listening = true;
  for (Subscription& subscription : subscriptions) {
    subscription.ticket = EventManager::StartListening(subscription.eventName, *subscription.listener);
  }
}

void EventSubscriptions::StopListening() {
  if (!listening) return;
  listening = false;
  for (Subscription& subscription : subscriptions) {
    EventManager::StopListening(subscription.eventName, *subscription.listener, subscription.ticket);
    // Once returned, the number may be issued to another subscription.
    subscription.ticket = EventManager::kNoTicket;
  }
}

}  // namespace redoubt
