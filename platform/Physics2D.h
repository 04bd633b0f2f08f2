#pragma once
// Trigger areas, layers, contacts and queries for the battlefield (Box2D behind this interface).
//
// Areas register while they are active and enabled. Objects are moved by setting their
// transform, never by forces: every step and every query first brings each area to its object's
// current world position, rotation and scale. Contacts are "enter" events: a pair of areas that
// starts to overlap on layers that meet gets one contact, and gets another only after the two have
// parted, or after one of them was disabled and enabled again. An object whose destruction has
// been requested takes no further part in contacts or queries.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PhysicsLayers.h"
#include "platform/Vector.h"

namespace redoubt {

class Scene;
class SceneObject;
class TriggerArea;

// One area crossed by a ray: where the ray enters it and how far along the ray that is.
// An area that contains the ray's origin is hit at the origin, distance 0, with a zero normal.
struct RayHit {
  SceneObject* object = nullptr;
  TriggerArea* area = nullptr;
  Vector2 point{};
  Vector2 normal{};
  float distance = 0.0f;
};

class Physics2D {
 public:
  static constexpr LayerMask AllLayers = PhysicsLayers::AllLayers;

  explicit Physics2D(Scene& scene);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Moves every trigger area to its object, finds the pairs that began to overlap and delivers
  // them, ordered by the two objects' ids, to both objects (lower id first). A handler that
  // deactivates or destroys an object stops every later contact of that object in this delivery.
  // Motion comes from transforms only, so the frame time does not change the outcome.
  void Step(float deltaTime);

  // Layers: names, the collision matrix (which layers make contacts) and masks for queries.
  int NameToLayer(std::string_view name) const { return layers.NameToLayer(name); }
  const std::string& LayerToName(int layer) const { return layers.LayerToName(layer); }
  bool SetLayerName(int layer, std::string name) { return layers.SetLayerName(layer, std::move(name)); }
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const { return layers.GetLayerCollision(a, b); }
  LayerMask GetMask(std::initializer_list<std::string_view> names) const { return layers.GetMask(names); }

  // Whether the two areas overlap now: both registered, on different objects, on layers that meet.
  bool IsTouching(const TriggerArea& a, const TriggerArea& b);
  // Whether any registered area of one object touches any registered area of the other.
  bool IsTouching(const SceneObject& a, const SceneObject& b);

  // Queries fill the caller's vector (cleared first, so a reused vector allocates nothing once
  // it is big enough) and return the number of results. Overlap results are ordered by object id,
  // then by the order the areas registered; ray hits nearest first. Only areas whose object's
  // layer is in layerMask are reported, one result per area.
  std::size_t OverlapCircle(Vector2 center, float radius, std::vector<TriggerArea*>& results,
                            LayerMask layerMask = AllLayers);
  std::size_t OverlapPoint(Vector2 point, std::vector<TriggerArea*>& results, LayerMask layerMask = AllLayers);
  std::size_t RayCastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RayHit>& results,
                         LayerMask layerMask = AllLayers);
  std::vector<TriggerArea*> OverlapCircle(Vector2 center, float radius, LayerMask layerMask = AllLayers);
  std::vector<TriggerArea*> OverlapPoint(Vector2 point, LayerMask layerMask = AllLayers);
  std::vector<RayHit> RayCastAll(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask = AllLayers);

  // Number of areas taking part now.
  std::size_t AreaCount() const;

  // Called by TriggerArea when it becomes active-and-enabled and when it stops being so.
  void Register(TriggerArea& area);
  void Unregister(TriggerArea& area);

 private:
  struct World;

  Scene& scene;
  PhysicsLayers layers;
  std::unique_ptr<World> world;
};

}  // namespace redoubt
