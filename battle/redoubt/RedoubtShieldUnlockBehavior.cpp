/*
 * Switches the shield's object on or off to match the feature's unlocked flag. Four events lead to
 * the same Refresh, which ignores their payload and reads the flag afresh, so their order doesn't
 * matter.
 */
#include "battle/redoubt/RedoubtShieldUnlockBehavior.h"

#include "core/EventParam.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

void RedoubtShieldUnlockBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnFeatureUnlocked, onFeatureUnlockedListener, this);
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnFeatureManagerInitialized,
                                                             onFeatureManagerInitializedListener, this);
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&RedoubtShieldUnlockBehavior::Refresh>(Event::OnNewGameStarted, onNewGameStartedListener, this);
  // Sets the right state at creation, without waiting for one of the events.
  Refresh(EventParam());
}

void RedoubtShieldUnlockBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtShieldUnlockBehavior::OnDisabled() { subscriptions.StopListening(); }

void RedoubtShieldUnlockBehavior::Refresh(const EventParam&) {
  if (!shield) return;
  // With no feature assigned the shield counts as locked and is switched off.
  const bool unlocked = redoubtShieldFeature && redoubtShieldFeature->unlocked;
  // SetActive runs only on a real change, so repeated events leave the object alone.
  if (shield->ActiveSelf() != unlocked) shield->SetActive(unlocked);
}

}  // namespace redoubt
