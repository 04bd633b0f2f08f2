#pragma once
// Copies the saved wave fields into the shared values when a game is loaded.

#include "battle/attackers/waves/WaveValues.h"
#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;

class WaveLoadController : public Component {
 public:
  using Definition = WaveValues;

  WaveLoadController() = default;
  explicit WaveLoadController(const Definition& definition) : values(definition) {}

  void OnLoadGame(const EventParam& param);

  WaveValues values;
  EventSubscriptions subscriptions;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override { subscriptions.StartListening(); }
  void OnDisabled() override { subscriptions.StopListening(); }
};

}  // namespace redoubt
