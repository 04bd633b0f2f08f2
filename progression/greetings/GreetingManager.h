/*
 * Keeps a list of greetings and an event subscription that is registered on creation and active
 * only while the component is enabled.
 */
#pragma once
// Writes every greeting to the log when a new game starts.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class GreetingData;

class GreetingManager : public Component {
 public:
  struct Definition {
    std::vector<GreetingData*> greetings;
  };

  // Copies the list of pointers but not the greetings, which must therefore outlive this
  // component.
  explicit GreetingManager(const Definition& definition) : greetings(definition.greetings) {}

  void OnNewGameStarted(const EventParam& param);

  std::vector<GreetingData*> greetings;
  EventListener onNewGameStartedListener;
  EventSubscriptions subscriptions;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
};

}  // namespace redoubt
