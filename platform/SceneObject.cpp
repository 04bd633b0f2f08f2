/*
 * Keeps an object's place in the parent tree and passes activation down through it. Only local
 * position, rotation and scale are stored; world values are worked out on each call by walking up
 * the parents, so moving a parent needs no update of its children. Activation is the opposite: the
 * combined flag is stored, and SetActive and SetParent push changes down through
 * RefreshHierarchyActivation, which has each component refresh its live state. Component handlers
 * can run in the middle of these walks, so state is written before they are called.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Scene.h"
#include "platform/TriggerArea.h"

namespace redoubt {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A positive angle turns x towards y: (1, 0) by 90 degrees gives about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
  const float radians = degrees * kDegreesToRadians;
  // Most parents are not turned: cos(±0) is 1 and sin(±0) the same zero, so the product below
  // comes out as it always has, without the library call.
  const bool unturned = radians == 0.0f;
  const float c = unturned ? 1.0f : std::cos(radians);
  const float s = unturned ? radians : std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

SceneObject::SceneObject(Scene& scene, int id, ObjectHandle handle, std::string name)
    : scene(&scene), id(id), handle(handle), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool value) {
  if (IsTemplate()) return;
  if (activeSelf == value) return;
  activeSelf = value;
  RefreshHierarchyActivation();
}

void SceneObject::RefreshHierarchyActivation() {
  const bool shouldBeActive = activeSelf && !IsTemplate() && (parent == nullptr || parent->activeInHierarchy);
  // An unchanged result ends the walk here: when a parent goes inactive, a child already switched
  // off by its own flag stays as it is, and so does everything below it.
  if (shouldBeActive == activeInHierarchy) return;
  // Set before the handlers and children run, because each child reads its parent's stored flag.
  activeInHierarchy = shouldBeActive;
  scene->ObjectsChanged(slotIndex);
  // Handlers may add components or children; walk by index over what exists now.
  const std::size_t componentCount = components.size();
  // The fixed count leaves out components added by a handler; Attach refreshes those itself.
  for (std::size_t i = 0; i < componentCount && i < components.size(); ++i) {
    components[i]->RefreshLive();
  }
  if (children.empty()) return;
  // Handlers may re-parent or add children: walk a copy of the list as it is now, on the stack
  // for the few children pooled objects have, so spawning and despawning allocate nothing.
  constexpr std::size_t kOnStack = 16;
  if (children.size() <= kOnStack) {
    SceneObject* snapshot[kOnStack];
    const std::size_t count = children.size();
    std::copy(children.begin(), children.end(), snapshot);
    for (std::size_t i = 0; i < count; ++i) snapshot[i]->RefreshHierarchyActivation();
    return;
  }
  const std::vector<SceneObject*> snapshot = children;
  for (SceneObject* child : snapshot) child->RefreshHierarchyActivation();
}

Vector3 SceneObject::LossyScale() const {
  Vector3 scale = localScale;
  for (const SceneObject* o = parent; o != nullptr; o = o->parent) {
    scale = {scale.x * o->localScale.x, scale.y * o->localScale.y, scale.z * o->localScale.z};
  }
  return scale;
}

Vector3 SceneObject::Position() const {
  if (parent == nullptr) return localPosition;
  const Vector3 parentPosition = parent->Position();
  const Vector3 parentScale = parent->LossyScale();
  const Vector2 scaled{localPosition.x * parentScale.x, localPosition.y * parentScale.y};
  const Vector2 rotated = Rotate(scaled, parent->Rotation());
  // Depth is only added: the parent's z scale and rotation do not affect it.
  return {parentPosition.x + rotated.x, parentPosition.y + rotated.y, parentPosition.z + localPosition.z};
}

void SceneObject::SetPosition(Vector3 world) {
  if (parent == nullptr) {
    localPosition = world;
    return;
  }
  const Vector3 parentPosition = parent->Position();
  const Vector3 parentScale = parent->LossyScale();
  // Undoes Position in reverse order: offset, rotation, then scale. With a parent at (10, 0),
  // turned 90 degrees and scaled by 2, world (10, 6) gives offset (0, 6), unrotated (6, 0) and
  // local (3, 0). An axis with zero scale cannot be divided back, so its local value becomes 0.
  const Vector2 unrotated = Rotate({world.x - parentPosition.x, world.y - parentPosition.y}, -parent->Rotation());
  localPosition = {parentScale.x != 0.0f ? unrotated.x / parentScale.x : 0.0f,
                   parentScale.y != 0.0f ? unrotated.y / parentScale.y : 0.0f, world.z - parentPosition.z};
}

float SceneObject::Rotation() const {
  return parent == nullptr ? localRotation : parent->Rotation() + localRotation;
}

void SceneObject::SetRotation(float degrees) {
  // Angles are not wrapped: 30 under a parent at 90 is stored as -60.
  localRotation = parent == nullptr ? degrees : degrees - parent->Rotation();
}

Vector2 SceneObject::Right() const { return Rotate({1.0f, 0.0f}, Rotation()); }

void SceneObject::Translate(Vector2 local) {
  // Only rotation is applied, so the distance is in world units whatever the scale.
  const Vector2 world = Rotate(local, Rotation());
  const Vector3 position = Position();
  SetPosition({position.x + world.x, position.y + world.y, position.z});
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  if (newParent == parent || newParent == this) return;
  for (SceneObject* p = newParent; p != nullptr; p = p->parent) {
    if (p == this) return;  // would make a cycle
  }
  // Read while the old parent is still linked, since both values depend on it.
  const Vector3 world = Position();
  const float worldRotation = Rotation();
  if (parent != nullptr) {
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent = newParent;
  if (parent != nullptr) parent->children.push_back(this);
  // Scale is not compensated, so world size follows the new parent. Without the flag the local
  // values stay and the object may jump.
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
  RefreshHierarchyActivation();
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  // Looks at direct children only, inactive ones included; with duplicate names the earliest in
  // the list wins.
  for (SceneObject* child : children) {
    if (child->name == childName) return child;
  }
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* added = component.get();
  added->owner = this;
  components.push_back(std::move(component));
  if (auto* area = dynamic_cast<TriggerArea*>(added)) triggerAreas.push_back(area);
  scene->RegisterComponent(added);
  // The component is already owned, listed and registered here, so OnCreated can look it up on its
  // object. It runs before RefreshLive, the step that takes activation into account.
  added->OnCreated();
  added->RefreshLive();
}

void SceneObject::SendTriggerContact(SceneObject& other) {
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* component = components[i].get();
    // Checked just before each call, so a component disabled by an earlier handler is skipped.
    if (component->IsActiveAndEnabled()) component->OnTriggerContact(other);
  }
}

}  // namespace redoubt
