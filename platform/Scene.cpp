#include "platform/Scene.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Navigation2D.h"
#include "platform/Physics2D.h"

namespace redoubt {
namespace {

// Identity numbers are unique across every scene of the process, so registries keyed by them
// (the object pools) can never mistake an object of a new scene for one of an old scene.
int NextObjectId() {
  static int next = 1;
  return next++;
}

// Hands out a reference so that the constructor and destructor can replace the pointer.
Scene*& ActiveScene() {
  static Scene* active = nullptr;
  return active;
}

}  // namespace

// A handle without a scene gives null, and so does one whose object is gone, because the
// generation of its slot has moved on.
SceneObject* ObjectHandle::Get() const { return scene == nullptr ? nullptr : scene->Resolve(slot, generation); }

Scene::Scene() : physics(std::make_unique<Physics2D>(*this)), navigation(std::make_unique<Navigation2D>(*this)) {
  previousActive = ActiveScene();
  ActiveScene() = this;
}

Scene::~Scene() {
  shuttingDown = true;
  // Everything is disabled first, then destroyed, so OnDestroyed never sees a half-torn scene.
  for (Slot& slot : objects) {
    if (!slot.object) continue;
    for (auto& component : slot.object->components) {
      component->destroyed = true;
      component->RefreshLive();
    }
  }
  for (Slot& slot : objects) {
    if (!slot.object) continue;
    for (auto& component : slot.object->components) component->OnDestroyed();
  }
  for (auto& hook : shutdownHooks) hook();
  updateOrder.clear();
  updateList.clear();
  updateArrivals.clear();
  pendingStart.clear();
  for (Animator* animator : animators) {
    if (animator) animator->sceneSlot = -1;
  }
  animators.clear();
  objects.clear();
  navigation.reset();
  physics.reset();
  if (ActiveScene() == this) ActiveScene() = previousActive;
}

Scene* Scene::Active() { return ActiveScene(); }

SceneObject& Scene::NewObject(std::string name) {
  std::uint32_t index = 0;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects.size());
    objects.emplace_back();
  }
  Slot& slot = objects[index];
  slot.object.reset(new SceneObject(*this, NextObjectId(), ObjectHandle(this, index, slot.generation), std::move(name)));
  slot.object->slotIndex = index;
  ++liveObjects;
  ObjectsChanged(index);
  return *slot.object;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  SceneObject& object = NewObject(std::move(name));
  // The local position stays zero, so the new object sits at its parent's origin; it also turns
  // inactive if the parent is.
  if (parent != nullptr) object.SetParent(parent, false);
  return object;
}

SceneObject& Scene::CreateTemplate(std::string name, TemplateRecipe recipe, bool startActive) {
  SceneObject& object = NewObject(std::move(name));
  object.recipe = std::make_shared<const TemplateRecipe>(std::move(recipe));
  object.instanceStartsActive = startActive;
  object.activeSelf = false;
  object.activeInHierarchy = false;
  ObjectsChanged(object.slotIndex);
  return object;
}

SceneObject& Scene::Instantiate(const SceneObject& templateObject, Vector3 position, float rotation,
                                SceneObject* parent) {
  SceneObject& object = NewObject(templateObject.name);
  object.tag = templateObject.tag;
  object.layer = templateObject.layer;
  object.localScale = templateObject.localScale;
  // Built inactive so that every component exists before the first one is enabled.
  object.activeSelf = false;
  object.activeInHierarchy = false;
  ObjectsChanged(object.slotIndex);
  if (parent != nullptr) object.SetParent(parent, false);
  object.SetPosition(position);
  object.SetRotation(rotation);
  if (templateObject.recipe) {
    (*templateObject.recipe)(object);
  } else {
    Log::Error("Instantiating '" + templateObject.name + "', which is not a template: the copy has no components.");
  }
  object.SetActive(templateObject.recipe ? templateObject.instanceStartsActive : templateObject.activeSelf);
  return object;
}

// The object stays usable and its handles still resolve until the end of the frame. Repeated
// requests are ignored; children are gathered later by DestroyRequested.
void Scene::Destroy(SceneObject& object) {
  if (object.destroyRequested) return;
  object.destroyRequested = true;
  destroyQueue.push_back(&object);
}

SceneObject* Scene::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= objects.size()) return nullptr;
  const Slot& s = objects[slot];
  return s.generation == generation ? s.object.get() : nullptr;
}

// Scans in slot order, so the lowest slot wins among equal names. Templates are passed over
// because they are never active in the hierarchy.
SceneObject* Scene::FindByName(std::string_view name) const {
  for (const Slot& slot : objects) {
    if (slot.object && slot.object->activeInHierarchy && slot.object->name == name) return slot.object.get();
  }
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const Slot& slot : objects) {
    if (slot.object && slot.object->activeInHierarchy && slot.object->tag == tag) return slot.object.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> result;
  for (const Slot& slot : objects) {
    if (slot.object && slot.object->activeInHierarchy && slot.object->tag == tag) result.push_back(slot.object.get());
  }
  return result;
}

Scene::FoundComponent& Scene::FoundComponentOf(const void* key) const {
  for (FoundComponent& memo : foundComponents) {
    if (memo.key == key) return memo;
  }
  foundComponents.push_back(FoundComponent{key, 0, nullptr});
  return foundComponents.back();
}

void Scene::RegisterComponent(Component* component) {
  ObjectsChanged(component->Object().slotIndex);
  component->creationOrder = nextCreationOrder++;
  updateOrder.push_back(component);
  QueueStart(component);
}

void Scene::QueueStart(Component* component) {
  // startQueued keeps a component from being listed twice when it is switched off and on before
  // its first frame.
  if (component->startQueued || component->started) return;
  component->startQueued = true;
  pendingStart.push_back(component);
}

// Each animator knows its place on the list, so joining and leaving cost the same however many
// there are (pooled shots and attackers join and leave by the hundred a second).
void Scene::RegisterAnimator(Animator* animator) {
  if (animator->sceneSlot >= 0) return;
  animator->sceneSlot = static_cast<int>(animators.size());
  animators.push_back(animator);
}

void Scene::UnregisterAnimator(Animator* animator) {
  if (animator->sceneSlot < 0) return;
  animators[static_cast<std::size_t>(animator->sceneSlot)] = nullptr;
  animator->sceneSlot = -1;
  animatorsRemoved = true;
}

void Scene::PackAnimators() {
  std::size_t kept = 0;
  for (Animator* animator : animators) {
    if (!animator) continue;
    animator->sceneSlot = static_cast<int>(kept);
    animators[kept++] = animator;
  }
  animators.resize(kept);
  animatorsRemoved = false;
}

void Scene::RunFrame(float unscaledDeltaTime) {
  time.unscaledDeltaTime = unscaledDeltaTime;
  time.deltaTime = unscaledDeltaTime * time.timeScale;
  time.time += static_cast<double>(time.deltaTime);
  time.unscaledTime += static_cast<double>(unscaledDeltaTime);
  ++time.frameCount;

  StartPendingComponents();
  UpdateComponents();
  routines.ResumeDue();
  navigation->Step(time.deltaTime);
  physics->Step(time.deltaTime);
  AdvanceAnimators();
  routines.ResumeEndOfFrame();
  DestroyRequested();
}

template <class Call>
void Scene::ForEachLiveComponent(Call call) {
  // By index: a handler may add components; those hear the next notification.
  const std::size_t count = updateOrder.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updateOrder[i];
    if (component->live) call(*component);
  }
}

void Scene::NotifyApplicationQuit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::NotifyApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::NotifyApplicationFocus(bool hasFocus) {
  ForEachLiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Scene::StartPendingComponents() {
  startBatch.swap(pendingStart);
  pendingStart.clear();
  for (Component* component : startBatch) {
    component->startQueued = false;
    // One that is not active waits outside the queue (a pooled object's components can wait for
    // long): it is queued again when it becomes active.
    if (component->destroyed || component->started || !component->live) continue;
    component->started = true;
    component->OnFirstFrame();
    if (component->live) AddToUpdates(component);
  }
  startBatch.clear();
}

std::vector<Component*>::iterator Scene::UpdatePosition(const Component* component) {
  return std::lower_bound(updateList.begin(), updateList.end(), component->creationOrder,
                          [](const Component* c, std::uint64_t order) { return c->creationOrder < order; });
}

void Scene::AddToUpdates(Component* component) {
  if (component->inUpdateList || component->updatesNothing || shuttingDown) return;
  component->inUpdateList = true;
  if (!updating) {
    updateArrivals.push_back(component);
    return;
  }
  const auto at = UpdatePosition(component);
  // Its entry from before it left, if the list has not been settled since, is taken up again.
  if (at != updateList.end() && *at == component) return;
  // One enabled again during the update step is called this frame when it comes after the one
  // running now, as it would be in a walk over every component in creation order.
  if (static_cast<std::size_t>(at - updateList.begin()) < updateNext) ++updateNext;
  updateList.insert(at, component);
}

void Scene::RemoveFromUpdates(Component* component) {
  if (!component->inUpdateList) return;
  component->inUpdateList = false;
  updateListUnsettled = true;
}

void Scene::SettleUpdateList() {
  if (!updateListUnsettled && updateArrivals.empty()) return;
  std::erase_if(updateList, [](const Component* c) { return !c->inUpdateList; });
  updateListUnsettled = false;
  if (updateArrivals.empty()) return;
  // An arrival that left again, or that still had its entry, needs no new one.
  std::erase_if(updateArrivals, [](const Component* c) { return !c->inUpdateList; });
  const auto byCreation = [](const Component* a, const Component* b) { return a->creationOrder < b->creationOrder; };
  std::sort(updateArrivals.begin(), updateArrivals.end(), byCreation);
  const std::size_t settled = updateList.size();
  updateList.insert(updateList.end(), updateArrivals.begin(), updateArrivals.end());
  updateArrivals.clear();
  std::inplace_merge(updateList.begin(), updateList.begin() + static_cast<std::ptrdiff_t>(settled), updateList.end(),
                     byCreation);
  // A component that left and came back between two settlings has its old entry and an arrival.
  updateList.erase(std::unique(updateList.begin(), updateList.end()), updateList.end());
}

void Scene::UpdateComponents() {
  const float deltaTime = time.deltaTime;
  SettleUpdateList();
  // The list changes while it is walked (components enabled, disabled, leaving it); the add
  // above keeps updateNext on the next one in creation order, and one that leaves is passed over.
  updating = true;
  updateNext = 0;
  while (updateNext < updateList.size()) {
    Component* component = updateList[updateNext++];
    if (!component->inUpdateList) continue;
    component->Update(deltaTime);
    if (component->updatesNothing) RemoveFromUpdates(component);
  }
  updating = false;
}

void Scene::AdvanceAnimators() {
  const float deltaTime = time.deltaTime;
  const std::size_t count = animators.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators[i]) animator->Advance(deltaTime);
  }
  if (animatorsRemoved) PackAnimators();
}

void Scene::DestroyRequested() {
  if (destroyQueue.empty()) return;
  std::vector<SceneObject*> doomed;
  // OnDestroyed handlers may request more destruction; those go in this same pass.
  for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
    std::vector<SceneObject*> stack{destroyQueue[i]};
    while (!stack.empty()) {
      SceneObject* object = stack.back();
      stack.pop_back();
      // An object can be reached twice, by its own request and through its parent; it must be
      // listed once, or it would be notified and freed twice.
      if (std::find(doomed.begin(), doomed.end(), object) != doomed.end()) continue;
      doomed.push_back(object);
      object->destroyRequested = true;
      for (SceneObject* child : object->children) stack.push_back(child);
    }
  }
  // Cleared before any handler runs, so requests made by OnDestroyed collect in an empty queue for
  // the call at the end.
  destroyQueue.clear();
  for (SceneObject* object : doomed) {
    for (auto& component : object->components) {
      component->destroyed = true;
      component->RefreshLive();
    }
  }
  for (SceneObject* object : doomed) {
    for (auto& component : object->components) component->OnDestroyed();
  }
  // Has to come before the objects are freed, because it reads the destroyed flag of each
  // component.
  CompactComponentLists();
  for (SceneObject* object : doomed) {
    if (object->parent != nullptr && !object->parent->destroyRequested) {
      auto& siblings = object->parent->children;
      siblings.erase(std::find(siblings.begin(), siblings.end(), object));
    }
  }
  for (SceneObject* object : doomed) DestroyNow(*object);
  // Handlers that ran above may have queued objects of their own.
  if (!destroyQueue.empty()) DestroyRequested();
}

void Scene::DestroyNow(SceneObject& object) {
  const std::uint32_t index = object.slotIndex;
  Slot& slot = objects[index];
  slot.object.reset();
  ObjectsChanged(index);
  ++slot.generation;
  freeSlots.push_back(index);
  --liveObjects;
}

void Scene::CompactComponentLists() {
  std::erase_if(updateOrder, [](Component* c) { return c->destroyed; });
  // A destroyed component has left the update list; its entry must go before it does.
  SettleUpdateList();
  std::erase_if(pendingStart, [](Component* c) { return c->destroyed; });
  std::erase_if(startBatch, [](Component* c) { return c->destroyed; });
  PackAnimators();
}

}  // namespace redoubt
