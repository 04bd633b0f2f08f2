#pragma once
// Reuse of the objects that come and go by the hundred in battle (attackers, shots, loot,
// decals, texts): one pool per template; spawning takes a deactivated copy off its pool,
// despawning deactivates an instance and puts it back. Steady play then creates nothing.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ObjectHandle.h"
#include "platform/Vector.h"

namespace redoubt {

class Scene;
class SceneObject;

class Pool {
 public:
  Pool(SceneObject& templateObject, int initialQty);

  SceneObject* Spawn(Vector3 position, float rotation);
  void Despawn(SceneObject& obj);

  bool IsMember(int id) const { return MemberIDs.contains(id); }
  std::size_t InactiveCount() const { return _inactive.size(); }
  Scene* OwnerScene() const { return scene; }

 private:
  int _nextId = 1;
  std::vector<ObjectHandle> _inactive;  // used as a stack: the last despawned comes back first
  std::unordered_set<int> MemberIDs;
  ObjectHandle _template;
  Scene* scene = nullptr;
};

class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  // Makes sure a pool exists for the template; qty only matters for the first call.
  static void Init(SceneObject* templateObject, int qty);
  // Creates qty instances ahead of time and leaves them inactive in the pool.
  static void Preload(SceneObject& templateObject, int qty);
  // An active instance of the template at the position and rotation (degrees about z).
  static SceneObject* Spawn(SceneObject& templateObject, Vector3 position, float rotation);
  // Returns an instance to its pool, or destroys an object that no pool made.
  static void Despawn(SceneObject& obj);

  // The pool of a template, or nullptr (tests and diagnostics).
  static const Pool* Find(const SceneObject& templateObject);

 private:
  static void ForgetScene(Scene* scene);
  static std::unordered_map<int, Pool>* _pools;
};

// Despawning offered on any object: forwards to SimplePool::Despawn.
void Despawn(SceneObject& obj);

}  // namespace redoubt
