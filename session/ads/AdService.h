#pragma once
// What the game needs of a rewarded-advertisement service: start it once, load an advertisement
// for a unit, show it full-screen, and hear how it went. A real service calls its listeners from
// its own threads, so listeners only set flags that their per-frame update acts on.

#include <string>
#include <string_view>

namespace redoubt {

// How a shown advertisement ended.
enum class AdShowCompletionState {
  Completed,  // watched to the end: the reward is earned
  Skipped,    // the player left early: no reward
  Unknown,    // ended any other way: no reward
};

class IAdInitializationListener {
 public:
  virtual ~IAdInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(std::string_view error, std::string_view message) = 0;
};

class IAdLoadListener {
 public:
  virtual ~IAdLoadListener() = default;
  virtual void OnAdLoaded(const std::string& adUnitId) = 0;
  virtual void OnAdFailedToLoad(const std::string& adUnitId, std::string_view error, std::string_view message) = 0;
};

class IAdShowListener {
 public:
  virtual ~IAdShowListener() = default;
  virtual void OnAdShowStart(const std::string& adUnitId) = 0;
  virtual void OnAdShowClick(const std::string& adUnitId) = 0;
  virtual void OnAdShowFailure(const std::string& adUnitId, std::string_view error, std::string_view message) = 0;
  virtual void OnAdShowComplete(const std::string& adUnitId, AdShowCompletionState state) = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(const std::string& adUnitId, IAdLoadListener* listener) = 0;
  virtual void Show(const std::string& adUnitId, IAdShowListener* listener) = 0;
  // The listener is going away: nothing more is delivered to it.
  virtual void Forget(const void* listener) = 0;
};

}  // namespace redoubt
