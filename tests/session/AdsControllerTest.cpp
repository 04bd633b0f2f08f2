// The advertisement buttons on the local advertisement service: the button comes on once an
// advertisement has loaded, an advertisement watched to the end announces its window's doubled
// reward once, a skipped one announces nothing, the player's "Disable Ads" toggle hides the
// buttons and asks for no advertisement, and where nobody watches it is watched at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/ads/AdsController.h"
#include "session/ads/AdsInitializer.h"
#include "session/ads/LocalAdService.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How often each event was raised while the counter lived.
class Raised {
 public:
  explicit Raised(std::vector<Event> events) : events(std::move(events)) {
    for (Event event : this->events) {
      listeners.push_back(EventListener::FromCallable([this, event](const EventParam& p) {
        heard.push_back(event);
        if (event == Event::OnLoseFocus) focusReasons.push_back(p.Get<std::string>(0));
      }));
      EventManager::StartListening(event, listeners.back());
    }
  }
  ~Raised() {
    for (std::size_t i = 0; i < events.size(); ++i) EventManager::StopListening(events[i], listeners[i]);
  }
  int Count(Event event) const { return static_cast<int>(std::count(heard.begin(), heard.end(), event)); }

  std::vector<Event> heard;
  std::vector<std::string> focusReasons;

 private:
  std::vector<Event> events;
  std::vector<EventListener> listeners;
};

const std::vector<Event> kRewardEvents = {Event::OnOfflineAdRewardAwarded, Event::OnPrestigeAdRewardAwarded,
                                          Event::OnDailyMissionAdRewardAwarded};

// The service, its window and initializer, and one advertisement button per location.
class AdsFixture {
 public:
  explicit AdsFixture(bool completeAtOnce = false, bool adsDisabled = false) {
    disableAds.RuntimeValue = adsDisabled;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    LocalAdService::Window window;
    window.content = &scene.CreateObject("Advertisement Window");
    window.countdown = &scene.CreateObject("Countdown", window.content).AddComponent<Text>();
    window.skip = &scene.CreateObject("Skip", window.content).AddComponent<Button>();
    window.content->SetActive(false);
    adWindow = window.content;
    skip = window.skip;
    service.emplace(LocalAdService::Definition{3.0f, completeAtOnce, nullptr, window});
    SceneObject& start = scene.CreateObject("Ads Initializer");
    start.AddComponent<LocalAdServiceDriver>(*service);
    start.AddComponent<AdsInitializer>(AdsInitializer::Definition{"android-id", "ios-id", true, false, &*service});
    const std::array<const char*, 3> locations = {AdsController::offlineLocation, AdsController::prestigeLocation,
                                                  AdsController::dailyMissionsLocation};
    for (std::size_t i = 0; i < locations.size(); ++i) {
      SceneObject& owner = scene.CreateObject(std::string(locations[i]) + " Ad");
      buttons[i] = &scene.CreateObject("Watch Ad Button", &owner).AddComponent<Button>();
      AdsController::Definition definition;
      definition.showAdButton = buttons[i];
      definition.location = locations[i];
      definition.service = &*service;
      definition.disableAds = &disableAds;
      controllers[i] = &owner.AddComponent<AdsController>(definition);
    }
  }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) scene.RunFrame(kFrame);
  }
  SceneObject& Window() { return *adWindow; }
  Button& Skip() { return *skip; }

  BoolVariable disableAds{"disableAds"};
  std::optional<LocalAdService> service;  // outlives the scene, as the game keeps it
  Scene scene;
  std::array<Button*, 3> buttons{};
  std::array<AdsController*, 3> controllers{};
  SceneObject* adWindow = nullptr;
  Button* skip = nullptr;
};

TEST(AdsController, TheButtonWaitsForALoadedAdvertisementOfTheRewardedUnit) {
  AdsFixture ads;
  EXPECT_EQ(ads.controllers[0]->AdUnitId(), "Rewarded_Android");
  EXPECT_EQ(ads.service->GameId(), "android-id");
  for (Button* button : ads.buttons) EXPECT_FALSE(button->Interactable());
  ads.RunSeconds(0.1);
  for (Button* button : ads.buttons) EXPECT_TRUE(button->Interactable());
}

// Each window's button announces its own reward, once, after the whole advertisement; the
// button is off while it plays and comes back with the next advertisement.
TEST(AdsController, AWatchedAdvertisementAnnouncesTheRewardOfTheWindowThatAskedOnce) {
  for (std::size_t asked = 0; asked < kRewardEvents.size(); ++asked) {
    SCOPED_TRACE(asked);
    AdsFixture ads;
    ads.RunSeconds(0.1);
    Raised raised(kRewardEvents);
    Raised focus({Event::OnLoseFocus});
    ASSERT_TRUE(ads.buttons[asked]->Press());
    EXPECT_EQ(focus.focusReasons, std::vector<std::string>{"ShowAd"});
    EXPECT_TRUE(ads.Window().ActiveSelf());
    EXPECT_FALSE(ads.buttons[asked]->Interactable());
    EXPECT_FALSE(ads.buttons[asked]->Press());

    ads.RunSeconds(2.9);
    EXPECT_TRUE(raised.heard.empty()) << "paid before the advertisement ended";
    EXPECT_TRUE(ads.Window().ActiveSelf());
    ads.RunSeconds(0.2);
    EXPECT_EQ(raised.heard, std::vector<Event>{kRewardEvents[asked]});
    EXPECT_FALSE(ads.Window().ActiveSelf());
    ads.RunSeconds(1.0);
    EXPECT_EQ(raised.heard.size(), 1u) << "a reward is given once";
    EXPECT_TRUE(ads.buttons[asked]->Interactable()) << "the next advertisement has loaded";
  }
}

TEST(AdsController, ASkippedAdvertisementGivesNothingAndTheButtonStaysOff) {
  AdsFixture ads;
  ads.RunSeconds(0.1);
  Raised raised(kRewardEvents);
  ASSERT_TRUE(ads.buttons[0]->Press());
  ads.RunSeconds(1.0);
  ASSERT_TRUE(ads.Skip().Press());
  EXPECT_FALSE(ads.Window().ActiveSelf());
  EXPECT_FALSE(ads.service->Showing());
  ads.RunSeconds(5.0);
  EXPECT_TRUE(raised.heard.empty());
  EXPECT_FALSE(ads.buttons[0]->Interactable());
  EXPECT_TRUE(ads.buttons[1]->Interactable()) << "the other windows keep their own advertisements";
}

// One advertisement plays at a time: a second button pressed under the window gets nothing
// shown and no reward, and keeps nothing the first one asked for.
TEST(AdsController, ASecondAdvertisementWhileOnePlaysIsRefused) {
  AdsFixture ads;
  ads.RunSeconds(0.1);
  Raised raised(kRewardEvents);
  ASSERT_TRUE(ads.buttons[0]->Press());
  ads.controllers[1]->ShowAd(AdsController::prestigeLocation);
  ads.RunSeconds(3.5);
  EXPECT_EQ(raised.heard, std::vector<Event>{Event::OnOfflineAdRewardAwarded});
}

TEST(AdsController, DisableAdsHidesEveryButtonAndAsksForNoAdvertisement) {
  AdsFixture ads(false, true);
  Raised raised(kRewardEvents);
  Raised focus({Event::OnLoseFocus});
  ads.RunSeconds(1.0);
  for (std::size_t i = 0; i < ads.buttons.size(); ++i) {
    EXPECT_FALSE(ads.buttons[i]->Object().ActiveSelf());
    EXPECT_FALSE(ads.buttons[i]->Interactable()) << "nothing was loaded";
    ads.controllers[i]->ShowAd(AdsController::offlineLocation);
  }
  ads.RunSeconds(4.0);
  EXPECT_FALSE(ads.Window().ActiveSelf());
  EXPECT_TRUE(focus.focusReasons.empty());
  EXPECT_TRUE(raised.heard.empty());

  // The player turns advertisements back on, and later off again.
  ads.disableAds.RuntimeValue = false;
  ads.RunSeconds(0.5);
  for (Button* button : ads.buttons) {
    EXPECT_TRUE(button->Object().ActiveSelf());
    EXPECT_TRUE(button->Interactable());
  }
  ads.disableAds.RuntimeValue = true;
  ads.RunSeconds(kFrame);
  for (Button* button : ads.buttons) EXPECT_FALSE(button->Object().ActiveSelf());
}

TEST(AdsController, WhereNobodyWatchesTheAdvertisementIsWatchedAtOnce) {
  AdsFixture ads(true);
  ads.RunSeconds(0.1);
  Raised raised(kRewardEvents);
  ASSERT_TRUE(ads.buttons[2]->Press());
  EXPECT_FALSE(ads.Window().ActiveSelf());
  EXPECT_FALSE(ads.service->Showing());
  ads.RunSeconds(kFrame);
  EXPECT_EQ(raised.heard, std::vector<Event>{Event::OnDailyMissionAdRewardAwarded});
}

// A button whose window closes before the service has started (its controller switched off,
// which ends the waiting load) still comes on once the window is back.
TEST(AdsController, AControllerSwitchedOffBeforeTheServiceStartedStillLoadsWhenBack) {
  LocalAdService service(LocalAdService::Definition{});
  Scene scene;
  scene.CreateObject("Event Manager").AddComponent<EventManager>();
  scene.CreateObject("Driver").AddComponent<LocalAdServiceDriver>(service);
  SceneObject& owner = scene.CreateObject("Offline Ad");
  Button& button = scene.CreateObject("Watch Ad Button", &owner).AddComponent<Button>();
  AdsController::Definition definition;
  definition.showAdButton = &button;
  definition.location = AdsController::offlineLocation;
  definition.service = &service;
  owner.AddComponent<AdsController>(definition);
  scene.RunFrame(kFrame);
  owner.SetActive(false);
  service.Initialize("android-id", true, nullptr);
  for (int i = 0; i < 60; ++i) scene.RunFrame(kFrame);
  owner.SetActive(true);
  for (int i = 0; i < 30; ++i) scene.RunFrame(kFrame);
  EXPECT_TRUE(button.Interactable());
}

}  // namespace
}  // namespace redoubt
