#pragma once
// The scene: owns every SceneObject, runs the frame loop and holds the per-scene systems
// (time, timed routines, navigation, physics, animation).
//
// Frame order, stable and relied on by the game:
//   1. time advances (frame counter, scaled and unscaled frame time)
//   2. components added since the last frame get OnFirstFrame (if active and enabled)
//   3. Update on every active and enabled component, in creation order
//   4. timed routines whose wait (seconds, frame, condition) has ended resume
//   5. navigation: the crowd runs the steps that are due at its own fixed rate and moves its
//      agents' objects; then the physics step, and trigger contacts delivered in a stable order
//   6. animators advance and fire their clip-end callbacks
//   7. routines waiting for the end of the frame resume
//   8. objects whose destruction was requested are destroyed
// Drawing (window front end only) comes after RunFrame returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RoutineScheduler.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace redoubt {

class Animator;
class Navigation2D;
class Physics2D;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game runs in: the most recently created scene that still exists.
  static Scene* Active();

  // Creates an active object (under parent if given).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Creates a template: an inactive object that is never updated or found, holding the recipe
  // that builds the components of each instance. startActive is the activation of new instances.
  SceneObject& CreateTemplate(std::string name, TemplateRecipe recipe, bool startActive = true);
  // Builds a fresh object from a template (name, tag, layer, scale and the recipe's components).
  SceneObject& Instantiate(const SceneObject& templateObject, Vector3 position, float rotation,
                           SceneObject* parent = nullptr);
  // Destroys the object and its children at the end of the frame.
  void Destroy(SceneObject& object);

  SceneObject* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  // An active object with this name / tag; nullptr when none. With several matches the
  // one returned is the same on every call while nothing is created or destroyed.
  SceneObject* FindByName(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // A component of type T on an active object (the same rule as FindByName).
  template <class T>
  T* FindComponent() const {
    // The answer holds until an object is created or destroyed, a component is added or an
    // activation changes; the scripted player and the managers ask every frame.
    // Only a change at or before the slot of the answer can change it, and the objects before
    // the first changed slot had none to give.
    FoundComponent& memo = FoundComponentOf(&foundKey<T>);
    if (memo.changedFrom == kNothingChanged) return static_cast<T*>(memo.found);
    if (memo.found && memo.changedFrom > memo.foundSlot) {
      memo.changedFrom = kNothingChanged;
      return static_cast<T*>(memo.found);
    }
    T* result = nullptr;
    std::size_t at = memo.changedFrom;
    for (; at < objects.size(); ++at) {
      const Slot& slot = objects[at];
      if (slot.object && slot.object->ActiveInHierarchy() && !slot.object->IsTemplate()) {
        if (T* found = slot.object->GetComponent<T>()) {
          result = found;
          break;
        }
      }
    }
    memo.changedFrom = kNothingChanged;
    memo.found = result;
    memo.foundSlot = at;
    return result;
  }

  // Runs one frame with the given unscaled frame time in seconds.
  void RunFrame(float unscaledDeltaTime);

  // Application lifecycle from the front end (window events, or the headless runner): every
  // active and enabled component hears it, in creation order.
  void NotifyApplicationQuit();
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool hasFocus);

  Time& GetTime() { return time; }
  const Time& GetTime() const { return time; }
  RoutineScheduler& Routines() { return routines; }
  Physics2D& Physics() { return *physics; }
  Navigation2D& Navigation() { return *navigation; }
  const Navigation2D& Navigation() const { return *navigation; }
  std::size_t ObjectCount() const { return liveObjects; }

  // Runs when the scene is torn down, after every component's OnDestroyed: process-wide
  // registries (object pools) forget what belonged to this scene.
  void AddShutdownHook(std::function<void()> hook) { shutdownHooks.push_back(std::move(hook)); }

  // Animators take part in the animation step while registered (they do so while enabled).
  void RegisterAnimator(Animator* animator);
  void UnregisterAnimator(Animator* animator);

 private:
  friend class SceneObject;
  friend class Component;

  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 0;
  };

  SceneObject& NewObject(std::string name);
  void RegisterComponent(Component* component);
  // Puts a component that has not had its first frame on the list of those that get it next frame.
  void QueueStart(Component* component);
  void StartPendingComponents();
  // The update list holds the live, started components that update, in creation order.
  void AddToUpdates(Component* component);
  void RemoveFromUpdates(Component* component);
  // Where the component is or would be on the update list.
  std::vector<Component*>::iterator UpdatePosition(const Component* component);
  // Takes out the entries of components that left the list and puts the newcomers in their places.
  void SettleUpdateList();
  void UpdateComponents();
  void AdvanceAnimators();
  // Drops the places left by animators that went, keeping the others in order.
  void PackAnimators();
  void DestroyRequested();
  void DestroyNow(SceneObject& object);
  void CompactComponentLists();
  template <class Call>
  void ForEachLiveComponent(Call call);

  // FindComponent's last answer for each type asked, and the first object slot changed since
  // (created, destroyed, given a component, activated or deactivated).
  static constexpr std::size_t kNothingChanged = static_cast<std::size_t>(-1);
  struct FoundComponent {
    const void* key = nullptr;
    std::size_t changedFrom = 0;
    void* found = nullptr;
    std::size_t foundSlot = 0;
  };
  template <class T>
  static inline const char foundKey = 0;
  FoundComponent& FoundComponentOf(const void* key) const;
  // What is in this object slot changed in a way FindComponent can see.
  void ObjectsChanged(std::size_t slot) {
    for (FoundComponent& memo : foundComponents) {
      if (slot < memo.changedFrom) memo.changedFrom = slot;
    }
  }

  Time time;
  RoutineScheduler routines{time};
  mutable std::vector<FoundComponent> foundComponents;
  std::unique_ptr<Physics2D> physics;
  std::unique_ptr<Navigation2D> navigation;
  std::vector<Slot> objects;
  std::vector<std::uint32_t> freeSlots;
  std::vector<Component*> updateOrder;      // every component, in creation order
  // The components the update step calls, in creation order: only the live and started ones
  // whose class has an Update, so pooled and idle objects cost the frame nothing. One that leaves
  // keeps its entry, passed over, until the list is next settled (a component's entry is live
  // while its inUpdateList is set), and one that joins outside the update step waits among the
  // arrivals; the list is settled once a frame, before the step, so a crowd coming and going
  // does not move the whole list each time.
  std::vector<Component*> updateList;
  std::vector<Component*> updateArrivals;
  bool updateListUnsettled = false;  // it holds entries of components that left
  std::size_t updateNext = 0;  // while updating: the index of the next one to call
  bool updating = false;
  std::uint64_t nextCreationOrder = 0;
  std::vector<Component*> pendingStart;     // added but not started yet
  std::vector<Component*> startBatch;       // reused buffer for the start phase
  std::vector<Animator*> animators;         // null where unregistered during a step
  std::vector<SceneObject*> destroyQueue;
  std::size_t liveObjects = 0;
  std::vector<std::function<void()>> shutdownHooks;
  bool componentsRemoved = false;
  bool animatorsRemoved = false;
  bool shuttingDown = false;
  Scene* previousActive = nullptr;
};

}  // namespace redoubt
