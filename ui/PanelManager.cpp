/*
 * Keeps a queue of window roots and shows or hides their first children as open and close events
 * arrive. An open event adds the root if it is not queued yet and activates its content. A close
 * event for the open root removes it and, if roots still wait, a new open event is sent, so
 * returning windows pass through the same handler. Roots are held as handles because a window can
 * be destroyed while queued.
 */
#include "ui/PanelManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/PanelController.h"

namespace redoubt {

void PanelManager::OnCreated() {
  subscriptions.Listen<&PanelManager::OnUiWindowOpened>(Event::OnUiWindowOpened, onUiWindowOpenedListener, this);
  subscriptions.Listen<&PanelManager::OnUiWindowClosed>(Event::OnUiWindowClosed, onUiWindowClosedListener, this);
}

void PanelManager::OnEnabled() { subscriptions.StartListening(); }

void PanelManager::OnDisabled() { subscriptions.StopListening(); }

PanelController* PanelManager::WindowOf(const SceneObject* root) {
  // front() on an empty list is undefined, so a root without children is turned away first.
  if (!root || root->Children().empty()) return nullptr;
  return root->Children().front()->GetComponent<PanelController>();
}

bool PanelManager::Queued(const SceneObject& root) const {
  return std::find(panelQueue.begin(), panelQueue.end(), root.Handle()) != panelQueue.end();
}

std::vector<SceneObject*> PanelManager::PanelQueue() const {
  std::vector<SceneObject*> roots;
  for (const ObjectHandle& handle : panelQueue) {
    if (SceneObject* root = handle.Get()) roots.push_back(root);
  }
  return roots;
}

void PanelManager::OnUiWindowOpened(const EventParam& param) {
  const auto* root = param.TryGet<SceneObject*>(0);
  PanelController* panel = root ? WindowOf(*root) : nullptr;
  if (!panel) return;
  // A window destroyed while it waited can never come back.
  std::erase_if(panelQueue, [](const ObjectHandle& handle) { return !handle.IsAlive(); });
  if (!Queued(**root)) panelQueue.push_back((*root)->Handle());
  openPanel = panelQueue.back();

  SceneObject& content = panel->Object();
  if (modalWindowUnderlay) modalWindowUnderlay->SetActive(true);
  content.SetActive(true);
  StartRoutine(RebuildLayoutAtEndOfFrame(content.Handle()));

  for (std::size_t i = 0; i + 1 < panelQueue.size(); ++i) {
    SceneObject* waiting = panelQueue[i].Get();
    if (waiting && !waiting->Children().empty()) waiting->Children().front()->SetActive(false);
  }
  // This drops the new window's own handle too; openPanel still holds it, so its close is
  // recognised.
  if (panel->removeOtherQueuedPanels) panelQueue.clear();
  if (panel->pauseGame) EventManager::TriggerEvent(Event::OnGamePaused);
}

void PanelManager::OnUiWindowClosed(const EventParam& param) {
  const auto* root = param.TryGet<SceneObject*>(0);
  PanelController* panel = root ? WindowOf(*root) : nullptr;
  if (!panel) return;
  if ((*root)->Handle() == openPanel) {
    std::erase(panelQueue, openPanel);
    openPanel = ObjectHandle{};
    if (panelQueue.empty() && modalWindowUnderlay) modalWindowUnderlay->SetActive(false);
  }
  // Every close of a pausing window resumes, shown or not, so pauses and resumes stay paired.
  if (panel->pauseGame) EventManager::TriggerEvent(Event::OnGameResumed);
  std::erase_if(panelQueue, [](const ObjectHandle& handle) { return !handle.IsAlive(); });
  if (!panelQueue.empty()) {
    // Sent after the resume, so a returning window that pauses the game does so last. The pruning
    // above leaves only live handles for front().
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(panelQueue.front().Get())));
  }
}

TimedRoutine PanelManager::RebuildLayoutAtEndOfFrame(ObjectHandle content) {
  co_await WaitEndOfFrame{};
  // The window may be destroyed before the frame ends; the handle then gives null and nothing is
  // rebuilt.
  if (SceneObject* shown = content.Get()) LayoutGroup::MarkForRebuildUnder(*shown);
}

}  // namespace redoubt
