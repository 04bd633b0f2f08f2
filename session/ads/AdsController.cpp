#include "session/ads/AdsController.h"

#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"

namespace redoubt {

AdsController::AdsController(const Definition& definition)
    : _showAdButton(definition.showAdButton),
      _androidAdUnitId(definition.androidAdUnitId),
      _iOSAdUnitId(definition.iOSAdUnitId),
      location(definition.location),
      service(definition.service),
      disableAds(definition.disableAds),
      payReward(definition.payReward) {}

bool AdsController::AdsDisabled() const { return disableAds && disableAds->RuntimeValue; }

void AdsController::OnCreated() {
  _adUnitId = _androidAdUnitId;
  if (!_showAdButton) return;
  buttonObject = _showAdButton->Object().Handle();
  _showAdButton->SetInteractable(false);
  _showAdButton->onClick.AddListener([this] { ShowAd(location); });
  if (AdsDisabled()) HideForDisabledAds(true);
}

void AdsController::OnEnabled() {
  // A controller switched off before its first load was asked for (its window closed) asks
  // again once it is back, or its button would never come on.
  if (firstFrameDone && !loadRequested && !IsRoutineRunning(delayedLoad)) delayedLoad = StartRoutine(DelayedLoadAd());
}

void AdsController::OnFirstFrame() {
  firstFrameDone = true;
  delayedLoad = StartRoutine(DelayedLoadAd());
}

// Waits for the service to start, and while the player has advertisements disabled asks for
// none at all.
TimedRoutine AdsController::DelayedLoadAd() {
  while (!service || !service->IsInitialized() || AdsDisabled()) co_await WaitSeconds{loadRetrySeconds};
  LoadAd();
}

void AdsController::LoadAd() {
  if (!service) return;
  loadRequested = true;
  service->Load(_adUnitId, this);
}

void AdsController::OnAdLoaded(const std::string& adUnitId) {
  if (adUnitId != _adUnitId) return;
  listenerAdded = true;
  makeButtonInteractable = true;
}

void AdsController::ShowAd(const std::string& requestedLocation) {
  if (AdsDisabled() || !service) return;
  adLocation = requestedLocation;
  if (_showAdButton) _showAdButton->SetInteractable(false);
  makeButtonInteractable = false;
  // The return from the advertisement is not time away from the game.
  EventManager::TriggerEvent(Event::OnLoseFocus, EventParam(EventValue(std::string("ShowAd"))));
  service->Show(_adUnitId, this);
}

void AdsController::OnAdShowComplete(const std::string& adUnitId, AdShowCompletionState state) {
  if (adUnitId != _adUnitId || state != AdShowCompletionState::Completed) return;
  giveReward = true;
  LoadAd();
}

void AdsController::Update(float) {
  if (AdsDisabled() != hiddenForDisabledAds) HideForDisabledAds(!hiddenForDisabledAds);
  if (listenerAdded && makeButtonInteractable) {
    if (_showAdButton) _showAdButton->SetInteractable(true);
    makeButtonInteractable = false;
  }
  if (giveReward) GiveReward();
}

void AdsController::GiveReward() {
  giveReward = false;
  if (adLocation == offlineLocation) {
    EventManager::TriggerEvent(Event::OnOfflineAdRewardAwarded);
  } else if (adLocation == prestigeLocation) {
    if (payReward) payReward(2.0f);
    EventManager::TriggerEvent(Event::OnPrestigeAdRewardAwarded);
  } else if (adLocation == dailyMissionsLocation) {
    EventManager::TriggerEvent(Event::OnDailyMissionAdRewardAwarded);
  }
}

void AdsController::HideForDisabledAds(bool hide) {
  hiddenForDisabledAds = hide;
  SceneObject* object = buttonObject.Get();
  // A button on the controller's own object cannot be hidden without stopping the controller
  // that would show it again; it only stops taking presses.
  if (!object || object == &Object()) return;
  // The window decides when its offer is shown (the offline window only with a harvester); the
  // toggle only takes it away, and gives back what it took.
  if (hide) {
    shownBeforeHiding = object->ActiveSelf();
    object->SetActive(false);
  } else if (shownBeforeHiding) {
    object->SetActive(true);
  }
}

void AdsController::OnDestroyed() {
  if (service) service->Forget(dynamic_cast<const void*>(this));
  if (buttonObject.IsAlive() && _showAdButton) _showAdButton->onClick.RemoveAllListeners();
}

}  // namespace redoubt
