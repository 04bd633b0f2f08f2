/*
 * Copies floating messages to the log while the component is enabled; OnCreated must bind the
 * handler before listening starts.
 */
#include "app/MessageLog.h"

#include <string>

#include "core/EventParam.h"
#include "platform/Log.h"

namespace redoubt {

void MessageLog::OnCreated() {
  subscriptions.Listen<&MessageLog::OnFloatingMessageDispatched>(
      Event::OnFloatingMessageDispatched, onFloatingMessageDispatchedListener, this);
}

void MessageLog::OnEnabled() { subscriptions.StartListening(); }

void MessageLog::OnDisabled() { subscriptions.StopListening(); }

void MessageLog::OnFloatingMessageDispatched(const EventParam& param) {
  // An event whose first parameter is not a string is passed over.
  if (const auto* text = param.TryGet<std::string>(0)) Log::Info("Message: " + *text);
}

}  // namespace redoubt
