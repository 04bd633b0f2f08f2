#pragma once
// Writes every floating message to the log. Without a window nobody sees the messages on
// screen; a headless run still has to show what the player would have been told (a damaged
// save, a restored copy).

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;

class MessageLog : public Component {
 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnFloatingMessageDispatched(const EventParam& param);
  EventSubscriptions subscriptions;
  EventListener onFloatingMessageDispatchedListener;
};

}  // namespace redoubt
