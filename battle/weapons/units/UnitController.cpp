/*
 * Ties a unit's pause flag and its game event handlers to its time on the field. Handlers are
 * bound once at creation, but they hear events only between OnEnabled and OnDisabled.
 */
#include "battle/weapons/units/UnitController.h"


#include "core/EventManager.h"
#include "core/EventParam.h"
#include "platform/SceneObject.h"

namespace redoubt {

void UnitController::OnCreated() {
  // The handlers are virtual, so binding the base method still reaches a derived unit's override.
  subscriptions.Listen<&UnitController::OnGameReset>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&UnitController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&UnitController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
}

void UnitController::OnEnabled() {
  subscriptions.StartListening();
  EventManager::TriggerEvent(Event::OnUnitSpawned, EventParam(EventValue{&Object()}));
  Initialize();
}

void UnitController::OnDisabled() { subscriptions.StopListening(); }

// A unit disabled during a pause misses the resume event; clearing the flag at activation keeps it
// from coming back frozen.
void UnitController::Initialize() { gamePaused = false; }

void UnitController::OnGameReset(const EventParam&) {}

void UnitController::OnGamePaused(const EventParam&) { gamePaused = true; }

void UnitController::OnGameResumed(const EventParam&) { gamePaused = false; }

}  // namespace redoubt
