#pragma once
// An object in the battlefield or the user interface: name, tag, physics layer, activation,
// transform (position, rotation about z in degrees, scale, parent, children) and components.
// The scene owns every object; an object owns its components. Others hold ObjectHandles.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectHandle.h"
#include "platform/Vector.h"

namespace redoubt {

class Scene;
class SceneObject;
class TriggerArea;

// Builds the components of a fresh instance of a template.
using TemplateRecipe = std::function<void(SceneObject&)>;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // Identity number, unique among live objects and stable for the object's lifetime.
  int Id() const { return id; }
  ObjectHandle Handle() const { return handle; }
  Scene& GetScene() const { return *scene; }

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(std::string_view value) const { return tag == value; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }

  // Activation: the object's own flag, and whether it and all its parents are active.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);

  bool IsTemplate() const { return recipe != nullptr; }
  bool IsDestroyRequested() const { return destroyRequested; }

  // Transform. World values include every parent's position, rotation and scale.
  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 value) { localPosition = value; }
  float LocalRotation() const { return localRotation; }
  void SetLocalRotation(float degrees) { localRotation = degrees; }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 value) { localScale = value; }
  // The object's own scale times every parent's (rotation does not shear it on this plane).
  Vector3 LossyScale() const;
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;
  void SetRotation(float degrees);
  // The object's local x axis in world space (its facing direction).
  Vector2 Right() const;
  // Moves by a vector in the object's own rotated frame.
  void Translate(Vector2 local);

  SceneObject* Parent() const { return parent; }
  // Re-parents the object; with keepWorldPosition its world position stays where it is.
  void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
  const std::vector<SceneObject*>& Children() const { return children; }
  SceneObject* FindChild(std::string_view childName) const;

  // Adds a component: it is created at once, and enabled at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyed) return found;
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (SceneObject* child : children) {
      if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyed) result.push_back(found);
    }
    return result;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  // The object's trigger areas in the order they were added, found once as each is added, so
  // the touch tests of every frame search nothing.
  const std::vector<TriggerArea*>& TriggerAreas() const { return triggerAreas; }

  // Calls OnTriggerContact on every active and enabled component of this object.
  void SendTriggerContact(SceneObject& other);

 private:
  friend class Scene;
  SceneObject(Scene& scene, int id, ObjectHandle handle, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchyActivation();

  Scene* scene;
  int id;
  ObjectHandle handle;
  std::uint32_t slotIndex = 0;
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroyRequested = false;
  Vector3 localPosition{};
  float localRotation = 0.0f;
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
  std::vector<std::unique_ptr<Component>> components;
  std::vector<TriggerArea*> triggerAreas;
  std::shared_ptr<const TemplateRecipe> recipe;  // set on templates only
  bool instanceStartsActive = true;               // templates: activation of new instances
};

}  // namespace redoubt
