#pragma once
// Base of every piece of game behaviour attached to a SceneObject.
//
// Lifecycle, in this order: OnCreated (once, when added), OnEnabled / OnDisabled (on every change
// of "active and enabled", which follows the object's and its parents' activation and the
// component's own enabled flag), OnFirstFrame (before its first update), Update (every frame with
// the scaled frame time), OnTriggerContact (after the physics step), OnDestroyed (once).
// A component subscribes its bus listeners in OnEnabled and removes them in OnDisabled.

#include <cstdint>

#include "platform/TimedRoutine.h"

namespace redoubt {

class Scene;
class SceneObject;
struct Time;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *owner; }
  Scene& GetScene() const;
  const Time& GetTime() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  // True while the component's object is active in the hierarchy and the component is enabled.
  bool IsActiveAndEnabled() const { return live; }

  // Starts a routine owned by this component; it runs at once until its first wait.
  RoutineHandle StartRoutine(TimedRoutine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  // A component that does not override Update leaves the scene's update list after its first call.
  virtual void Update(float deltaTime) {
    (void)deltaTime;
    updatesNothing = true;
  }
  virtual void OnTriggerContact(SceneObject& other) { (void)other; }
  virtual void OnDestroyed() {}
  // Application lifecycle, delivered to every active and enabled component: the player quits,
  // the application goes to the background (paused true) or comes back (false), the window
  // loses or regains focus.
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class RoutineScheduler;

  // Called by the object when active-and-enabled may have changed.
  void RefreshLive();

  SceneObject* owner = nullptr;
  bool enabled = true;
  bool live = false;
  bool started = false;
  bool startQueued = false;  // on the scene's list of components to start
  bool destroyed = false;
  bool updatesNothing = false;  // its Update is this class's: the scene stops calling it
  bool inUpdateList = false;    // on the scene's list of components it updates each frame
  std::uint64_t creationOrder = 0;
  // Routines this component owns that are running: disabling a component that owns none (most
  // pooled objects) skips the scheduler's search.
  std::uint32_t ownedRoutines = 0;
};

}  // namespace redoubt
