#pragma once
// Writes the Redoubt's health, shield, level and experience into the save record and reads
// them back.

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class DoubleVariable;
class IntVariable;

class RedoubtSaveGameBehavior : public Component {
 public:
  struct Definition {
    IntVariable* redoubtHealth = nullptr;
    IntVariable* redoubtShield = nullptr;
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
  };

  RedoubtSaveGameBehavior() = default;
  explicit RedoubtSaveGameBehavior(const Definition& definition)
      : redoubtHealth(definition.redoubtHealth),
        redoubtShield(definition.redoubtShield),
        redoubtLevel(definition.redoubtLevel),
        redoubtExperience(definition.redoubtExperience) {}

  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);

  IntVariable* redoubtHealth = nullptr;
  IntVariable* redoubtShield = nullptr;
  IntVariable* redoubtLevel = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  HandlerList<> saveGameLoadedDelegate;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
};

}  // namespace redoubt
