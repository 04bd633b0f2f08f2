#pragma once
// A reference to a SceneObject that can tell when the object has been destroyed.

#include <cstdint>

namespace redoubt {

class Scene;
class SceneObject;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  ObjectHandle(Scene* scene, std::uint32_t slot, std::uint32_t generation)
      : scene(scene), slot(slot), generation(generation) {}

  // The object, or nullptr once it has been destroyed (or for an empty handle).
  SceneObject* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const ObjectHandle&) const = default;

 private:
  Scene* scene = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

}  // namespace redoubt
