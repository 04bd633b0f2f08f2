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
  // A window already hiding is on its way out: hidden now, its animation would stop halfway
  // and it would wait in the queue to come back (a level-up window closed by the Redoubt's
  // fall, over which the prestige window opens). Its close ends once this window is in place.
  std::vector<PanelController*> leaving;
  std::erase_if(panelQueue, [&](const ObjectHandle& handle) {
    PanelController* waiting = handle == (*root)->Handle() ? nullptr : WindowOf(handle.Get());
    if (!waiting || !waiting->Closing()) return false;
    leaving.push_back(waiting);
    return true;
  });
  // The window opened is the one shown, so it goes to the back of the queue even when it was
  // already waiting: a close brings back the oldest waiting window, and with three open (the
  // welcome, the prestige window and an advertisement over it) leaving it in its place would
  // show the prestige window's slot with nothing in it.
  std::erase(panelQueue, (*root)->Handle());
  panelQueue.push_back((*root)->Handle());
  openPanel = panelQueue.back();
  panel->queued = true;

  SceneObject& content = panel->Object();
  if (modalWindowUnderlay) modalWindowUnderlay->SetActive(true);
  content.SetActive(true);
  StartRoutine(RebuildLayoutAtEndOfFrame(content.Handle()));

  for (std::size_t i = 0; i + 1 < panelQueue.size(); ++i) {
    SceneObject* waiting = panelQueue[i].Get();
    if (waiting && !waiting->Children().empty()) waiting->Children().front()->SetActive(false);
  }
  if (panel->removeOtherQueuedPanels) {
    // The others are discarded; the window itself stays the one shown, so it is hidden by the
    // next window opened over it and its own close takes the underlay away.
    for (std::size_t i = 0; i + 1 < panelQueue.size(); ++i) {
      if (PanelController* discarded = WindowOf(panelQueue[i].Get())) discarded->queued = false;
    }
    panelQueue.erase(panelQueue.begin(), panelQueue.end() - 1);
  }
  UpdatePause();
  for (PanelController* closing : leaving) {
    closing->queued = false;
    closing->FinishClosing();
  }
}

void PanelManager::OnUiWindowClosed(const EventParam& param) {
  const auto* root = param.TryGet<SceneObject*>(0);
  PanelController* panel = root ? WindowOf(*root) : nullptr;
  if (!panel) return;
  panel->queued = false;
  const bool wasShown = (*root)->Handle() == openPanel;
  // A closed window leaves the queue, shown or not: a closed window never comes back.
  std::erase(panelQueue, (*root)->Handle());
  std::erase_if(panelQueue, [](const ObjectHandle& handle) { return !handle.IsAlive(); });
  if (wasShown) {
    openPanel = ObjectHandle{};
    if (panelQueue.empty() && modalWindowUnderlay) modalWindowUnderlay->SetActive(false);
  }
  UpdatePause();
  if (wasShown && !panelQueue.empty()) {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(panelQueue.front().Get())));
  }
}

void PanelManager::UpdatePause() {
  bool pausing = false;
  for (const ObjectHandle& handle : panelQueue) {
    if (const PanelController* window = WindowOf(handle.Get()); window && window->pauseGame) pausing = true;
  }
  if (pausing == gamePausedByWindows) return;
  gamePausedByWindows = pausing;
  EventManager::TriggerEvent(pausing ? Event::OnGamePaused : Event::OnGameResumed);
}

TimedRoutine PanelManager::RebuildLayoutAtEndOfFrame(ObjectHandle content) {
  co_await WaitEndOfFrame{};
  // The window may be destroyed before the frame ends; the handle then gives null and nothing is
  // rebuilt.
  if (SceneObject* shown = content.Get()) LayoutGroup::MarkForRebuildUnder(*shown);
}

}  // namespace redoubt
