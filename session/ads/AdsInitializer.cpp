/*
 * Chooses the game identifier for the platform and starts the service with it, passing itself as
 * the listener.
 */
#include "session/ads/AdsInitializer.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace redoubt {

namespace {

// Settled at compile time; a Mac build also returns false, since TARGET_OS_IPHONE is 0 there, and
// so uses the Android identifier.
constexpr bool RunsOnIPhone() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
  return true;
#else
  return false;
#endif
}

}  // namespace

AdsInitializer::AdsInitializer(const Definition& definition)
    : _androidGameId(definition.androidGameId),
      _iOSGameId(definition.iOSGameId),
      _testMode(definition.testMode),
      showAdDebugMessages(definition.showAdDebugMessages),
      service(definition.service) {}

void AdsInitializer::InitializeAds() {
  _gameId = RunsOnIPhone() ? _iOSGameId : _androidGameId;
  if (service) service->Initialize(_gameId, _testMode, this);
}

}  // namespace redoubt
