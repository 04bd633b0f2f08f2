#pragma once
// What modules hand each other while the scene is built: a collaborator that one module makes
// and components of another are defined with. Each is an interface of core/interfaces/, so
// neither module includes the other. The links live as long as the built scene.

#include <functional>
#include <string>
#include <vector>

namespace redoubt {

class Button;
class IAnalytics;
class IDebugOverlay;
class SceneObject;
class IWindows;
class IWaveManager;
struct CameraView;

// A collaborator made by a module whose part of the scene comes after the component that
// needs it: the component holds this and reads it when it acts, by then it has been set.
template <class T>
class Later {
 public:
  T* Get() const { return value; }
  void Set(T* provided) { value = provided; }

 private:
  T* value = nullptr;
};

// An entry of the main menu that opens another module's window: its label, what opens the window,
// and a marker shown on the entry while something there waits for the player (none: no marker).
struct MenuPage {
  std::string title;
  std::function<void()> open;
  SceneObject* marker = nullptr;
};

// The buttons a player presses to take what a window offers; the modules that build the windows
// set them, and the scripted player presses them as a player would, only while they are shown.
// Each is none when its window is not built.
struct RewardButtons {
  Button* offlineCollect = nullptr;     // the offline window's Collect
  Button* prestigeCollect = nullptr;    // the prestige window's Collect
  Button* levelUp = nullptr;            // Level Up beside the experience bar, shown while a level waits
  Button* levelUpCollect = nullptr;     // the level-up window's Collect: this level only
  Button* levelUpCollectAll = nullptr;  // the level-up window's every level earned, shown while several wait
};

struct ModuleLinks {
  // The attackers' wave manager, which the session starts; set at the Collaborators stage.
  IWaveManager* waveManager = nullptr;
  // The debug overlay, which the options panel shows and hides.
  Later<IDebugOverlay> debugOverlay;
  // The window protocol for modules below the interface; set by the ui module at the
  // collaborators stage.
  IWindows* windows = nullptr;
  // Where usage-analytics events go (a local log); none: nothing is reported.
  IAnalytics* analytics = nullptr;
  // The game runs without a window, so nobody can watch or press anything on the screen.
  bool headless = false;

  // The battlefield's fixed objects. The redoubt module builds the Redoubt (with its shield)
  // and the sun before the attackers, loot, waves and weapons build; templates read these when
  // an instance is made.
  SceneObject* redoubt = nullptr;      // the base at the world origin, target of every attacker
  SceneObject* shield = nullptr;       // the Redoubt's shield, a child of it
  SceneObject* sun = nullptr;          // shadows fall away from it
  SceneObject* coinIcon = nullptr;     // where collected loot flies to (the loot module's)
  SceneObject* worldLabels = nullptr;  // parent of labels over the field, boss names (attackers')
  SceneObject* floatingTexts = nullptr;  // parent of the rising texts over the field (the ui module's)
  CameraView* mainCamera = nullptr;      // the battlefield's view, which the window draws through
  SceneObject* researchInfoPanel = nullptr;  // the research information window (the research module's),
                                             // which the bottom menu's tier headings open
  // Gives a button or toggle made from a template its select sound (the ui module's, set at the
  // collaborators stage; template recipes read it when an instance is made). Empty: silent.
  std::function<void(SceneObject&)> addSelectSound;
  // The main menu's entries for windows of modules built before it, in the order they are given.
  std::vector<MenuPage> menuPages;
  // The missions module's manager (set at its managers stage, read by its window at the
  // interface stage) and the missions window's root, which the scripted player opens.
  SceneObject* missionManager = nullptr;
  SceneObject* missionsWindow = nullptr;
  // The windows' reward buttons (the offline, prestige and redoubt modules', set at the
  // interface stage), which the scripted player presses.
  RewardButtons rewardButtons;
};

}  // namespace redoubt
