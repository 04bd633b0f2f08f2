#pragma once
// The advertisement button of one rewarding window (offline progress, prestige, daily
// missions): loads an advertisement, enables the button once one is ready, shows it on a press
// and, when it was watched to the end, announces the doubled reward for the window that asked.
// The reward's owner hears the announcement and pays it. The button is the window's own, shown
// by the window; the player's "Disable Ads" toggle hides it and keeps the controller from asking
// the service for anything.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/ObjectHandle.h"
#include "session/ads/AdService.h"

namespace redoubt {

class BoolVariable;
class Button;

class AdsController final : public Component, public IAdLoadListener, public IAdShowListener {
 public:
  static constexpr const char* offlineLocation = "Offline";
  static constexpr const char* prestigeLocation = "Prestige";
  static constexpr const char* dailyMissionsLocation = "Daily Missions";
  static constexpr float loadRetrySeconds = 0.25f;

  struct Definition {
    Button* showAdButton = nullptr;
    std::string androidAdUnitId = "Rewarded_Android";
    std::string iOSAdUnitId = "Rewarded_iOS";
    // The location text the button asks with: offlineLocation, prestigeLocation or
    // dailyMissionsLocation.
    std::string location;
    IAdService* service = nullptr;
    const BoolVariable* disableAds = nullptr;  // none: advertisements are never disabled
    // The window's own reward call, made with 2 when an advertisement was watched to the end,
    // before the location's event (the prestige window pays this way; the others hear the event).
    std::function<void(float multiplier)> payReward;
  };

  explicit AdsController(const Definition& definition);

  void LoadAd();
  void OnAdLoaded(const std::string& adUnitId) override;
  void ShowAd(const std::string& location);
  void OnAdShowComplete(const std::string& adUnitId, AdShowCompletionState state) override;
  void OnAdFailedToLoad(const std::string&, std::string_view, std::string_view) override {}
  void OnAdShowFailure(const std::string&, std::string_view, std::string_view) override {}
  void OnAdShowStart(const std::string&) override {}
  void OnAdShowClick(const std::string&) override {}

  const std::string& AdUnitId() const { return _adUnitId; }
  bool AdsDisabled() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void Update(float deltaTime) override;
  void OnDestroyed() override;

 private:
  TimedRoutine DelayedLoadAd();
  void HideForDisabledAds(bool hide);
  void GiveReward();

  Button* _showAdButton = nullptr;
  std::string _androidAdUnitId;
  std::string _iOSAdUnitId;
  std::string _adUnitId;
  bool listenerAdded = false;
  std::string location;
  std::string adLocation;
  bool makeButtonInteractable = false;
  bool giveReward = false;
  bool showAdDebugMessages = false;
  IAdService* service = nullptr;
  const BoolVariable* disableAds = nullptr;
  std::function<void(float)> payReward;
  ObjectHandle buttonObject;
  bool hiddenForDisabledAds = false;
  bool shownBeforeHiding = false;
  bool firstFrameDone = false;
  bool loadRequested = false;
  RoutineHandle delayedLoad{};
};

}  // namespace redoubt
