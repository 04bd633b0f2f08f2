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
class RedoubtHealthBehavior;

class RedoubtSaveGameBehavior : public Component {
 public:
  struct Definition {
    IntVariable* redoubtHealth = nullptr;
    IntVariable* redoubtShield = nullptr;
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
    // Filled to its maximum when a loaded file held no health; may be none.
    RedoubtHealthBehavior* healthBehavior = nullptr;
  };

  RedoubtSaveGameBehavior() = default;
  explicit RedoubtSaveGameBehavior(const Definition& definition)
      : redoubtHealth(definition.redoubtHealth),
        redoubtShield(definition.redoubtShield),
        redoubtLevel(definition.redoubtLevel),
        redoubtExperience(definition.redoubtExperience),
        healthBehavior(definition.healthBehavior) {}

  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);
  // The maximum health is known only once every section is loaded (levels, upgrades).
  void OnLoadGameFinished(const EventParam& param);

  IntVariable* redoubtHealth = nullptr;
  IntVariable* redoubtShield = nullptr;
  IntVariable* redoubtLevel = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  RedoubtHealthBehavior* healthBehavior = nullptr;
  HandlerList<> saveGameLoadedDelegate;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
  EventListener onLoadGameFinishedListener;
  bool fillHealthWhenLoaded = false;
};

}  // namespace redoubt
