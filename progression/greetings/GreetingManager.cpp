/*
 * Subscribes to the start of a new game and answers it with one log line per greeting, in list
 * order.
 */
#include "progression/greetings/GreetingManager.h"

#include "platform/Log.h"
#include "progression/greetings/GreetingData.h"

namespace redoubt {

void GreetingManager::OnCreated() {
  subscriptions.Listen<&GreetingManager::OnNewGameStarted>(Event::OnNewGameStarted, onNewGameStartedListener, this);
}

void GreetingManager::OnNewGameStarted(const EventParam&) {
  // Entries are dereferenced unchecked, so the list must not contain null.
  for (const GreetingData* greeting : greetings) Log::Info("Greeting: " + greeting->text);
}

}  // namespace redoubt
