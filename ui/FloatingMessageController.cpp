/*
 * Queues message strings from the event bus and has one endless routine spawn them as pooled texts
 * under this object. The bus handler only adds to messagesToShow; ShowMessages takes from its
 * front. Shown texts stay in messageObjects until their despawn callback removes them, or a reset
 * returns them early.
 */
#include "ui/FloatingMessageController.h"

#include <algorithm>

#include "core/EventParam.h"
#include "core/SimplePool.h"
#include "platform/SceneObject.h"
#include "ui/FloatingTextController.h"

namespace redoubt {

void FloatingMessageController::OnCreated() {
  subscriptions.Listen<&FloatingMessageController::OnFloatingMessageDispatched>(
      Event::OnFloatingMessageDispatched, onFloatingMessageDispatchedListener, this);
  subscriptions.Listen<&FloatingMessageController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
}

void FloatingMessageController::OnEnabled() {
  subscriptions.StartListening();
  // Deactivation ends the routine; the queue goes on once the controller is back.
  if (started) StartRoutine(ShowMessages());
}

void FloatingMessageController::OnDisabled() { subscriptions.StopListening(); }

void FloatingMessageController::OnFirstFrame() {
  // Set here because the first activation precedes the first frame: a routine started in both
  // places would show two messages a second.
  started = true;
  StartRoutine(ShowMessages());
}

void FloatingMessageController::OnFloatingMessageDispatched(const EventParam& param) {
  const auto* message = param.TryGet<std::string>(0);
  if (message) messagesToShow.push_back(*message);
}

TimedRoutine FloatingMessageController::ShowMessages() {
  while (true) {
    // An empty queue is checked again each frame, so a message arriving after a quiet spell does
    // not wait out the full interval.
    if (messagesToShow.empty()) {
      co_await WaitFrame{};
      continue;
    }
    ShowMessage(messagesToShow.front());
    // Erased only after the call, which holds a reference to this element. A message that could
    // not be spawned is dropped as well.
    messagesToShow.erase(messagesToShow.begin());
    co_await WaitSeconds{secondsBetweenMessages};
  }
}

void FloatingMessageController::ShowMessage(const std::string& message) {
  if (!floatingMessageTemplate) return;
  SceneObject* shown = SimplePool::Spawn(const_cast<SceneObject&>(*floatingMessageTemplate), Object().Position(), 0.0f);
  if (!shown) return;
  shown->SetParent(&Object(), true);
  shown->SetLocalScale({1.0f, 1.0f, 1.0f});
  auto* text = shown->GetComponent<FloatingTextController>();
  if (!text) return;
  text->Initialize(message, Color{1.0f, 1.0f, 1.0f, 1.0f}, nullptr, 0.0f);
  text->floatingTextDespawnedDelegate.AddListener([this](SceneObject& gone) { OnMessageDespawned(gone); });
  messageObjects.push_back(text);
}

void FloatingMessageController::OnMessageDespawned(SceneObject& shown) {
  auto* text = shown.GetComponent<FloatingTextController>();
  if (!text) return;
  // The listener is this controller's only one on the text: a pooled text starts clean next time.
  text->floatingTextDespawnedDelegate.RemoveAllListeners();
  std::erase(messageObjects, text);
}

void FloatingMessageController::OnResetGame(const EventParam&) {
  messagesToShow.clear();
  // Returning a text calls OnMessageDespawned, which erases from messageObjects. The loop walks
  // the swapped-out vector, so those erasures cannot invalidate its iterators.
  resetting.swap(messageObjects);
  messageObjects.clear();
  for (FloatingTextController* text : resetting) text->ReturnToPool();
  resetting.clear();
}

}  // namespace redoubt
