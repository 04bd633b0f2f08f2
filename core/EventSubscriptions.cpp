/*
 * Keeps one component's pairs of event and listener and replays the list against EventManager,
 * with a flag recording whether they are currently subscribed.
 */
#include "core/EventSubscriptions.h"

#include "core/EventManager.h"

namespace redoubt {

void EventSubscriptions::Add(Event eventName, EventListener& listener) {
  subscriptions.push_back(Subscription{eventName, &listener});
  // While the others are subscribed, a late listener joins at once; otherwise it waits for
  // StartListening.
  if (listening) EventManager::StartListening(eventName, listener);
}

void EventSubscriptions::StartListening() {
  if (listening) return;
  listening = true;
  for (const Subscription& subscription : subscriptions) {
    EventManager::StartListening(subscription.eventName, *subscription.listener);
  }
}

void EventSubscriptions::StopListening() {
  if (!listening) return;
  listening = false;
  for (const Subscription& subscription : subscriptions) {
    EventManager::StopListening(subscription.eventName, *subscription.listener);
  }
}

}  // namespace redoubt
