#pragma once
// Starts the advertisement service once, on creation, with this build's game identifier.

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "session/ads/AdService.h"

namespace redoubt {

class AdsInitializer final : public Component, public IAdInitializationListener {
 public:
  struct Definition {
    std::string androidGameId;
    std::string iOSGameId;
    bool testMode = true;
    bool showAdDebugMessages = false;
    // Borrowed, not owned; when null, the identifier is still chosen but nothing is started.
    IAdService* service = nullptr;
  };

  explicit AdsInitializer(const Definition& definition);

  void InitializeAds();
  void OnInitializationComplete() override {}
  void OnInitializationFailed(std::string_view, std::string_view) override {}

  const std::string& GameId() const { return _gameId; }
  // Authored with the service's other options; the local stand-in has no debug messages to show.
  bool ShowAdDebugMessages() const { return showAdDebugMessages; }

 protected:
  void OnCreated() override { InitializeAds(); }

 private:
  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = true;
  std::string _gameId;
  bool showAdDebugMessages = false;
  IAdService* service = nullptr;
};

}  // namespace redoubt
