#pragma once
// Mounts the turrets that features bring in: the double-barrel turret takes the single-barrel
// one's place once its feature unlocks (never are both active), and the stationary turrets
// come on with theirs. A loaded game gets the right turrets as soon as the features are
// re-derived. A prestige locks every feature; a turret stays through it only while its
// feature's condition still holds (all-time progress such as the highest wave), otherwise
// the Redoubt goes back to what it had at the start of a run.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class FeatureUnlockData;
class SceneObject;

class TurretUnlockBehavior : public Component {
 public:
  struct Definition {
    SceneObject* singleBarrelTurret = nullptr;
    SceneObject* doubleBarrelTurret = nullptr;
    FeatureUnlockData* doubleBarrelTurretFeature = nullptr;  // none: the single barrel stays
    std::vector<SceneObject*> stationaryTurrets;
    FeatureUnlockData* stationaryTurretsFeature = nullptr;  // none: they stay off
  };

  TurretUnlockBehavior() = default;
  explicit TurretUnlockBehavior(const Definition& definition);

  void OnFeatureUnlocked(const EventParam& param);
  void OnFeatureManagerInitialized(const EventParam& param);
  void OnGameReset(const EventParam& param);

  // Puts the double barrel in place of the single one (or back), switching the old one off
  // first, and the stationary turrets on or off.
  void MountDoubleBarrel(bool mounted);
  void MountStationaryTurrets(bool mounted);

  SceneObject* singleBarrelTurret = nullptr;
  SceneObject* doubleBarrelTurret = nullptr;
  FeatureUnlockData* doubleBarrelTurretFeature = nullptr;
  std::vector<SceneObject*> stationaryTurrets;
  FeatureUnlockData* stationaryTurretsFeature = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onFeatureUnlockedListener;
  EventListener onFeatureManagerInitializedListener;
  EventListener onResetGameListener;
};

}  // namespace redoubt
