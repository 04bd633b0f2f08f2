#include "app/MessageLog.h"

#include <string>

#include "core/EventManager.h"
#include "platform/Log.h"

namespace redoubt {

void MessageLog::OnCreated() {
  onFloatingMessageDispatchedListener = EventListener::Bind<&MessageLog::OnFloatingMessageDispatched>(this);
}

void MessageLog::OnEnabled() {
  EventManager::StartListening(Event::OnFloatingMessageDispatched, onFloatingMessageDispatchedListener);
}

void MessageLog::OnDisabled() {
  EventManager::StopListening(Event::OnFloatingMessageDispatched, onFloatingMessageDispatchedListener);
}

void MessageLog::OnFloatingMessageDispatched(const EventParam& param) {
  if (const auto* text = param.TryGet<std::string>(0)) Log::Info("Message: " + *text);
}

}  // namespace redoubt
