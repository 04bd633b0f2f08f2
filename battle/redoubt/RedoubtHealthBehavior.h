#pragma once
// The Redoubt's health and maximum health, its repair over time and while the game was closed.
// A component on the Redoubt's object, driven by its controller.

#include <cstdint>

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventPayloads.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class Clock;
class FloatVariable;
class IntVariable;

class RedoubtHealthBehavior : public Component {
 public:
  struct Definition {
    IntVariable* health = nullptr;
    IntVariable* maxHealth = nullptr;
    IntVariable* maxHealthFromLevelups = nullptr;  // may be none
    IntVariable* maxHealthFromUpgrades = nullptr;  // may be none
    FloatVariable* autoRepair = nullptr;           // may be none: no repair
    float healthRegenerationRate = 1.0f;
    const Clock* clock = nullptr;  // the wall clock, for the repairs while away
  };

  RedoubtHealthBehavior() = default;
  explicit RedoubtHealthBehavior(const Definition& definition);

  int Health() const;
  // Stores, announces [health, maximum], and tells the destroyed listeners when at or below 0.
  void Health(int value);
  // The base maximum plus levels plus upgrades; a sum beyond the int range stops at its end.
  int MaxHealth() const;
  void MaxHealth(int value);
  float AutoRepair() const;

  void RegenerateHealth(float deltaTime);
  void ResetHealth();

  void OnOfflineProgressLoaded(const EventParam& param);
  void OnRedoubtMaxHealthChanged(const EventParam& param);

  IntVariable* health = nullptr;
  IntVariable* maxHealth = nullptr;
  IntVariable* maxHealthFromLevelups = nullptr;
  IntVariable* maxHealthFromUpgrades = nullptr;
  FloatVariable* autoRepair = nullptr;
  float healthRegenerationRate = 1.0f;
  float regeneratedHealth = 0.0f;
  EventParam onRedoubtHealthChanged = RedoubtHealthPayload::Make();
  float timeElapsed = 0.0f;
  HandlerList<> redoubtDestroyedDelegate;
  const Clock* clock = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onOfflineProgressLoadedListener;
  EventListener onRedoubtMaxHealthChangedListener;
};

}  // namespace redoubt
