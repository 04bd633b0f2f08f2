/*
 * Reuses scene objects instead of creating and destroying them, with one pool per template, keyed
 * by the template's id in a shared map. Spawning creates the pool on demand, then takes an
 * inactive instance or instantiates a new one; despawning looks for the pool that counts the
 * object as a member and deactivates it there. A shutdown hook drops a scene's pools.
 */
#include "core/SimplePool.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {

std::unordered_map<int, Pool>* SimplePool::_pools = nullptr;

Pool::Pool(SceneObject& templateObject, int initialQty)
    : _template(templateObject.Handle()), scene(&templateObject.GetScene()) {
  _inactive.reserve(initialQty > 0 ? static_cast<std::size_t>(initialQty) : 0);
}

SceneObject* Pool::Spawn(Vector3 position, float rotation) {
  SceneObject* instance = nullptr;
  while (!_inactive.empty() && instance == nullptr) {
    // An instance the scene destroyed behind the pool's back is simply skipped.
    instance = _inactive.back().Get();
    _inactive.pop_back();
  }
  if (instance == nullptr) {
    SceneObject* templateObject = _template.Get();
    if (templateObject == nullptr) {
      Log::Error("Spawning from a pool whose template no longer exists.");
      return nullptr;
    }
    instance = &scene->Instantiate(*templateObject, position, rotation);
    instance->SetName(templateObject->Name() + " (" + std::to_string(_nextId) + ")");
    ++_nextId;
    // Runs once per instance: a reused one skips this block and keeps its id and numbered name.
    MemberIDs.insert(instance->Id());
  }
  // A reused instance still has the placement of its last use, so both values are set before it
  // becomes active.
  instance->SetPosition(position);
  instance->SetRotation(rotation);
  instance->SetActive(true);
  return instance;
}

void Pool::Despawn(SceneObject& obj) {
  // An instance that is already back (inactive) must not go on the stack twice. The object's
  // own flag decides, so an instance under an inactive parent still comes back to the pool.
  if (!obj.ActiveSelf()) return;
  obj.SetActive(false);
  _inactive.push_back(obj.Handle());
}

void SimplePool::Init(SceneObject* templateObject, int qty) {
  if (_pools == nullptr) _pools = new std::unordered_map<int, Pool>();
  if (templateObject == nullptr || _pools->contains(templateObject->Id())) return;
  Scene& scene = templateObject->GetScene();
  // Must be worked out before the emplace below, whose new entry would make it false and leave the
  // scene without its hook. A second template of the same scene adds no second hook.
  const bool firstPoolOfScene =
      std::none_of(_pools->begin(), _pools->end(), [&](const auto& entry) { return entry.second.OwnerScene() == &scene; });
  _pools->emplace(templateObject->Id(), Pool(*templateObject, qty));
  if (firstPoolOfScene) {
    Scene* owner = &scene;
    scene.AddShutdownHook([owner] { ForgetScene(owner); });
  }
}

void SimplePool::ForgetScene(Scene* scene) {
  if (_pools == nullptr) return;
  std::erase_if(*_pools, [scene](const auto& entry) { return entry.second.OwnerScene() == scene; });
}

void SimplePool::Preload(SceneObject& templateObject, int qty) {
  Init(&templateObject, qty);
  std::vector<SceneObject*> spawned;
  spawned.reserve(qty > 0 ? static_cast<std::size_t>(qty) : 0);
  for (int i = 0; i < qty; ++i) {
    if (SceneObject* instance = Spawn(templateObject, {}, 0.0f)) spawned.push_back(instance);
  }
  // Returned only after the whole loop: despawning inside it would let the next Spawn take the
  // same instance again, so an empty pool would end with one instance instead of qty.
  for (SceneObject* instance : spawned) Despawn(*instance);
}

SceneObject* SimplePool::Spawn(SceneObject& templateObject, Vector3 position, float rotation) {
  Init(&templateObject, DEFAULT_POOL_SIZE);
  // Init has just ensured the entry exists, so at() finds it.
  return _pools->at(templateObject.Id()).Spawn(position, rotation);
}

void SimplePool::Despawn(SceneObject& obj) {
  if (_pools != nullptr) {
    for (auto& [id, pool] : *_pools) {
      if (pool.IsMember(obj.Id())) {
        pool.Despawn(obj);
        return;
      }
    }
  }
  Log::Info("Object '" + obj.Name() + "' wasn't spawned from a pool. Destroying it instead.");
  obj.GetScene().Destroy(obj);
}

const Pool* SimplePool::Find(const SceneObject& templateObject) {
  if (_pools == nullptr) return nullptr;
  auto found = _pools->find(templateObject.Id());
  return found == _pools->end() ? nullptr : &found->second;
}

void Despawn(SceneObject& obj) { SimplePool::Despawn(obj); }

}  // namespace redoubt
