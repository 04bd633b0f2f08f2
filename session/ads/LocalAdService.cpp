/*
 * Plays advertisements locally as a small state machine stepped by Advance. Load only queues a
 * request, the next Advance moves it to the loaded list and reports it, and Show uses up one
 * loaded entry to start a showing. A showing ends in Finish, reached when the countdown runs out,
 * through Skip, or straight from Show when there is nothing to watch. Listeners are held as plain
 * pointers, so a listener must be passed to Forget before it is destroyed.
 */
#include "session/ads/LocalAdService.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/interfaces/IWindows.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace redoubt {

namespace {

template <class Listener>
const void* OwnerOf(const Listener* listener) {
  // Casting to void gives the address of the complete object, so one object that implements both
  // the load and the show interface gets the same key from either pointer. Show matches loads by
  // this key, and Forget compares its argument with it.
  return dynamic_cast<const void*>(listener);
}

}  // namespace

LocalAdService::LocalAdService(const Definition& definition) : definition(definition) {
  if (definition.window.skip) definition.window.skip->onClick.AddListener([this] { Skip(); });
}

void LocalAdService::Initialize(const std::string& id, bool testMode, IAdInitializationListener* listener) {
  gameId = id;
  initialized = true;
  Log::Info("The local advertisement service is ready for \"" + id + "\"" + (testMode ? " in test mode." : "."));
  if (listener) listener->OnInitializationComplete();
}

// A refused load is reported inside this call; an accepted one is reported from a later Advance.
void LocalAdService::Load(const std::string& adUnitId, IAdLoadListener* listener) {
  if (!listener) return;
  if (!initialized) {
    listener->OnAdFailedToLoad(adUnitId, "NOT_INITIALIZED", "the advertisement service has not been started");
    return;
  }
  pendingLoads.push_back({OwnerOf(listener), listener, adUnitId});
}

void LocalAdService::Show(const std::string& adUnitId, IAdShowListener* listener) {
  if (!listener) return;
  if (showing.active) {
    listener->OnAdShowFailure(adUnitId, "ALREADY_SHOWING", "another advertisement is being shown");
    return;
  }
  const void* owner = OwnerOf(listener);
  const auto ready = std::find_if(loaded.begin(), loaded.end(), [&](const Request& request) {
    return request.owner == owner && request.adUnitId == adUnitId;
  });
  if (ready == loaded.end()) {
    listener->OnAdShowFailure(adUnitId, "NOT_READY", "no advertisement has been loaded for this unit");
    return;
  }
  // The entry is used up here, so another showing needs another Load.
  loaded.erase(ready);
  showing = {true, listener, adUnitId, definition.watchSeconds, false};
  NotifyFocus(false);
  // Read again from showing, since a Forget during the focus change may have cleared it.
  if (showing.listener) showing.listener->OnAdShowStart(adUnitId);
  // A length that is not finite must end here: a countdown from infinity or from not a number
  // would never reach zero.
  if (definition.completeAtOnce || !std::isfinite(definition.watchSeconds) || definition.watchSeconds <= 0.0f) {
    Finish(AdShowCompletionState::Completed);
    return;
  }
  OpenWindow();
}

void LocalAdService::Forget(const void* listener) {
  const auto owned = [listener](const Request& request) { return request.owner == listener; };
  std::erase_if(pendingLoads, owned);
  std::erase_if(loaded, owned);
  // A delivery under way skips it from here on.
  for (Request& request : delivering) {
    if (request.owner == listener) request.listener = nullptr;
  }
  // The showing itself plays on without a listener, so its window still closes and the focus still
  // comes back.
  if (showing.active && OwnerOf(showing.listener) == listener) showing.listener = nullptr;
}

void LocalAdService::Advance(float unscaledSeconds) {
  if (!pendingLoads.empty()) {
    // The swap keeps the list being walked stable: Load appends to the other vector, and Forget
    // only blanks entries in this one.
    delivering.swap(pendingLoads);
    for (std::size_t i = 0; i < delivering.size(); ++i) {
      if (!delivering[i].listener) continue;
      // Kept before the call: the listener may load again, which queues for the next frame.
      const Request request = delivering[i];
      // Loading the same unit twice for one owner replaces the held entry, so it still allows one
      // showing.
      std::erase_if(loaded, [&](const Request& held) {
        return held.owner == request.owner && held.adUnitId == request.adUnitId;
      });
      loaded.push_back(request);
      request.listener->OnAdLoaded(request.adUnitId);
    }
    delivering.clear();
  }
  if (!showing.active) return;
  if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0f) showing.secondsLeft -= unscaledSeconds;
  if (showing.secondsLeft <= 0.0f) {
    Finish(AdShowCompletionState::Completed);
    return;
  }
  ShowCountdown();
}

void LocalAdService::Skip() {
  if (showing.active) Finish(AdShowCompletionState::Skipped);
}

void LocalAdService::OpenWindow() {
  showing.inWindow = true;
  ShowCountdown();
  const Window& window = definition.window;
  if (window.windows && window.root) {
    EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(window.root)));
  } else if (window.content) {
    window.content->SetActive(true);
  }
}

void LocalAdService::CloseWindow() {
  const Window& window = definition.window;
  if (!window.content) return;
  if (window.windows) {
    window.windows->Close(*window.content);
  } else {
    window.content->SetActive(false);
  }
}

void LocalAdService::ShowCountdown() {
  if (!definition.window.countdown) return;
  // Rounded up, so 2.1 seconds left reads as 3 and the text stays at 1 until the time is over.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, showing.secondsLeft)));
  definition.window.countdown->SetText("Your reward in " + std::to_string(seconds) + " s");
}

void LocalAdService::Finish(AdShowCompletionState state) {
  IAdShowListener* listener = showing.listener;
  const std::string adUnitId = showing.adUnitId;
  const bool inWindow = showing.inWindow;
  // Cleared before the calls below, so the listener can show its next advertisement from
  // OnAdShowComplete without being told that one is already showing.
  showing = {};
  if (inWindow) CloseWindow();
  NotifyFocus(true);
  if (listener) listener->OnAdShowComplete(adUnitId, state);
}

void LocalAdService::NotifyFocus(bool hasFocus) {
  if (definition.scene) definition.scene->NotifyApplicationFocus(hasFocus);
}

void LocalAdServiceDriver::Update(float) { service->Advance(GetTime().unscaledDeltaTime); }

}  // namespace redoubt
