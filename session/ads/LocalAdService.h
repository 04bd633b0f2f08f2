#pragma once
// The advertisement service this build plays with, standing in for a network one: loading takes
// a frame, and showing opens a plain full-screen window for a few seconds with a skip button
// that forfeits the reward. Where nobody watches (headless runs), a shown advertisement is
// watched to the end at once. Like a real one on a phone, a shown advertisement takes the
// application's focus and gives it back when it ends.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "session/ads/AdService.h"

namespace redoubt {

class Button;
class IWindows;
class Scene;
class SceneObject;
class Text;

class LocalAdService final : public IAdService {
 public:
  // The window an advertisement plays in; every member may be missing in a partial scene.
  struct Window {
    SceneObject* root = nullptr;     // raised with OnUiWindowOpened
    SceneObject* content = nullptr;  // the root's first child, made a window by the interface
    Text* countdown = nullptr;
    Button* skip = nullptr;
    IWindows* windows = nullptr;  // none: the content is shown and hidden directly
  };

  struct Definition {
    float watchSeconds = 3.0f;
    bool completeAtOnce = false;
    Scene* scene = nullptr;  // told of the focus the advertisement takes; none: nobody is
    Window window;
  };

  explicit LocalAdService(const Definition& definition);
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  void Initialize(const std::string& gameId, bool testMode, IAdInitializationListener* listener) override;
  bool IsInitialized() const override { return initialized; }
  void Load(const std::string& adUnitId, IAdLoadListener* listener) override;
  void Show(const std::string& adUnitId, IAdShowListener* listener) override;
  void Forget(const void* listener) override;

  // One frame of real (unscaled) time: loads requested before it arrive, and the advertisement
  // being shown plays on.
  void Advance(float unscaledSeconds);
  // The player leaves the advertisement before its end.
  void Skip();

  bool Showing() const { return showing.active; }
  const std::string& GameId() const { return gameId; }

 private:
  struct Request {
    const void* owner = nullptr;  // the listener's whole object, whichever interface it came by
    IAdLoadListener* listener = nullptr;
    std::string adUnitId;
  };
  struct Shown {
    bool active = false;
    IAdShowListener* listener = nullptr;
    std::string adUnitId;
    float secondsLeft = 0.0f;
    bool inWindow = false;
  };

  void OpenWindow();
  void CloseWindow();
  void ShowCountdown();
  void Finish(AdShowCompletionState state);
  void NotifyFocus(bool hasFocus);

  Definition definition;
  bool initialized = false;
  std::string gameId;
  std::vector<Request> pendingLoads;
  std::vector<Request> delivering;
  std::vector<Request> loaded;  // ready to show, one per owner and unit
  Shown showing;
};

// Plays the local service on the frame loop, in real time: the debug time scale and the game's
// pause do not make an advertisement shorter or longer.
class LocalAdServiceDriver final : public Component {
 public:
  explicit LocalAdServiceDriver(LocalAdService& service) : service(&service) {}

 protected:
  void Update(float deltaTime) override;

 private:
  LocalAdService* service;
};

}  // namespace redoubt
