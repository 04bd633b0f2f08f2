#include "battle/weapons/TurretUnlockBehavior.h"

#include "core/EventParam.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

namespace {

bool Unlocked(const FeatureUnlockData* feature) { return feature && feature->unlocked; }

// Whether the turret a feature brings stays through a prestige: the feature manager has locked
// it already, so only its condition tells permanent progress from what the run took away.
bool OutlastsTheReset(const FeatureUnlockData* feature) {
  return feature && feature->UnlockCondition() && feature->UnlockCondition()->ConditionMet();
}

void SetActive(SceneObject* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

TurretUnlockBehavior::TurretUnlockBehavior(const Definition& d)
    : singleBarrelTurret(d.singleBarrelTurret),
      doubleBarrelTurret(d.doubleBarrelTurret),
      doubleBarrelTurretFeature(d.doubleBarrelTurretFeature),
      stationaryTurrets(d.stationaryTurrets),
      stationaryTurretsFeature(d.stationaryTurretsFeature) {}

void TurretUnlockBehavior::OnCreated() {
  subscriptions.Listen<&TurretUnlockBehavior::OnFeatureUnlocked>(Event::OnFeatureUnlocked, onFeatureUnlockedListener,
                                                                 this);
  subscriptions.Listen<&TurretUnlockBehavior::OnFeatureManagerInitialized>(Event::OnFeatureManagerInitialized,
                                                                           onFeatureManagerInitializedListener, this);
  subscriptions.Listen<&TurretUnlockBehavior::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  MountDoubleBarrel(Unlocked(doubleBarrelTurretFeature));
  MountStationaryTurrets(Unlocked(stationaryTurretsFeature));
}

void TurretUnlockBehavior::OnEnabled() { subscriptions.StartListening(); }

void TurretUnlockBehavior::OnDisabled() { subscriptions.StopListening(); }

void TurretUnlockBehavior::OnFeatureUnlocked(const EventParam& param) {
  // Only the announcement of a turret's own feature moves it: after a prestige the features
  // come back one by one, and an earlier one must not take a kept turret away meanwhile.
  const auto* feature = param.GetAsset<FeatureUnlockData>(0);
  if (!feature) return;
  if (feature == doubleBarrelTurretFeature) MountDoubleBarrel(feature->unlocked);
  if (feature == stationaryTurretsFeature) MountStationaryTurrets(feature->unlocked);
}

void TurretUnlockBehavior::OnFeatureManagerInitialized(const EventParam&) {
  MountDoubleBarrel(Unlocked(doubleBarrelTurretFeature));
  MountStationaryTurrets(Unlocked(stationaryTurretsFeature));
}

void TurretUnlockBehavior::OnGameReset(const EventParam&) {
  MountDoubleBarrel(OutlastsTheReset(doubleBarrelTurretFeature));
  MountStationaryTurrets(OutlastsTheReset(stationaryTurretsFeature));
}

void TurretUnlockBehavior::MountDoubleBarrel(bool mounted) {
  if (!doubleBarrelTurret) mounted = false;
  if (mounted) {
    SetActive(singleBarrelTurret, false);
    SetActive(doubleBarrelTurret, true);
  } else {
    SetActive(doubleBarrelTurret, false);
    SetActive(singleBarrelTurret, true);
  }
}

void TurretUnlockBehavior::MountStationaryTurrets(bool mounted) {
  for (SceneObject* turret : stationaryTurrets) SetActive(turret, mounted);
}

}  // namespace redoubt
