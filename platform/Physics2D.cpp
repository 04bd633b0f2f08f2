#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TriggerArea.h"

namespace redoubt {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// A box squashed to nothing still needs a valid polygon.
constexpr float kMinimumHalfExtent = 1e-5f;
// Longer rays are clipped to the areas' reach, so that hit points keep their precision.
constexpr float kLongRay = 1000.0f;
constexpr float kShortestRay = 1e-6f;

// Where an area was last put and the shape it had, before Box2D sees them.
struct Pose {
  Vector2 position{};
  float rotation = 0.0f;
  Vector2 scale{1.0f, 1.0f};
  float radius = 0.0f;
  Vector2 size{};
  Vector2 offset{};

  bool SamePlace(const Pose& o) const { return position == o.position && rotation == o.rotation; }
  bool SameShape(const Pose& o) const {
    return scale == o.scale && radius == o.radius && size == o.size && offset == o.offset;
  }
  bool IsFinite() const;
};

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Pose::IsFinite() const {
  return Finite(position) && std::isfinite(rotation) && Finite(scale) && std::isfinite(radius) && Finite(size) &&
         Finite(offset);
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The scale an object is drawn with: the product of its own and every parent's scale.
Vector2 WorldScale(const SceneObject& object) {
  Vector2 scale{1.0f, 1.0f};
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    const Vector3 local = o->LocalScale();
    scale = {scale.x * local.x, scale.y * local.y};
  }
  return scale;
}

void ShapeCircle(b2CircleShape& circle, const Pose& pose) {
  const float stretch = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
  circle.m_radius = std::fabs(pose.radius) * stretch;
  circle.m_p = {pose.offset.x * pose.scale.x, pose.offset.y * pose.scale.y};
}

void ShapeBox(b2PolygonShape& box, const Pose& pose) {
  const float hx = std::max(std::fabs(pose.size.x * pose.scale.x) * 0.5f, kMinimumHalfExtent);
  const float hy = std::max(std::fabs(pose.size.y * pose.scale.y) * 0.5f, kMinimumHalfExtent);
  box.SetAsBox(hx, hy, {pose.offset.x * pose.scale.x, pose.offset.y * pose.scale.y}, 0.0f);
  // Box2D rounds polygon corners for its solver; a trigger must end exactly at its edge.
  box.m_radius = 0.0f;
}

template <class Visit>
struct QueryAdapter final : b2QueryCallback {
  explicit QueryAdapter(Visit& visit) : visit(visit) {}
  bool ReportFixture(b2Fixture* fixture) override { return visit(fixture); }
  Visit& visit;
};

template <class Visit>
struct RayAdapter final : b2RayCastCallback {
  explicit RayAdapter(Visit& visit) : visit(visit) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    visit(fixture, point, normal, fraction);
    return 1.0f;  // keep the ray at full length: every area along it is wanted
  }
  Visit& visit;
};

}  // namespace

// Every area is a sensor on its own dynamic body: Box2D 2.4 only makes contacts when one body is
// dynamic. Gravity is zero and the world is stepped with a zero time step, which updates contacts
// without integrating anything: areas move only where their objects are put. Box2D never puts a
// body to sleep by itself (left to it, a body moved only by setting its place would fall asleep
// and stop reporting contacts); instead a body is awake for exactly the steps after it changed
// (moved, reshaped, changed layer or was created), so contacts between two areas that both stood
// still, which cannot have changed, are not tested again.
struct Physics2D::World final : b2ContactListener, b2ContactFilter {
  struct Record {
    TriggerArea* area = nullptr;  // null while the slot is free
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    std::uint32_t generation = 0;
    std::uint64_t order = 0;  // registration order: breaks ties between areas of one object
    int layer = 0;
    Pose pose;
    bool warnedBadPose = false;
  };
  struct Began {
    std::uint32_t slotA, generationA, slotB, generationB;
  };
  struct Pending {
    int idA, idB;
    std::uint64_t orderA, orderB;
    std::uint32_t slotA, generationA, slotB, generationB;
  };

  explicit World(const PhysicsLayers& layers) : layers(layers) {
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const PhysicsLayers& layers;
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<Record> records;
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
  std::uint64_t nextOrder = 0;
  std::vector<Began> began;
  std::vector<Pending> pending;
  std::vector<std::uint32_t> woken;  // slots whose bodies are awake for the next step
  bool stepping = false;
  bool delivering = false;
  bool filterDirty = false;

  static std::uint32_t SlotOf(b2Fixture* fixture) { return static_cast<std::uint32_t>(fixture->GetUserData().pointer); }
  Record& RecordOf(b2Fixture* fixture) { return records[SlotOf(fixture)]; }

  // Collision matrix, read by Box2D for every candidate pair.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const Record& a = RecordOf(fixtureA);
    const Record& b = RecordOf(fixtureB);
    return a.object != b.object && layers.GetLayerCollision(a.layer, b.layer);
  }

  void BeginContact(b2Contact* contact) override {
    if (!stepping) return;
    const std::uint32_t a = SlotOf(contact->GetFixtureA());
    const std::uint32_t b = SlotOf(contact->GetFixtureB());
    began.push_back({a, records[a].generation, b, records[b].generation});
  }

  static Pose ReadPose(const TriggerArea& area) {
    const SceneObject& object = area.Object();
    Pose pose;
    pose.position = object.Position().XY();
    pose.rotation = object.Rotation();
    pose.scale = WorldScale(object);
    pose.radius = area.radius;
    pose.size = area.size;
    pose.offset = area.offset;
    return pose;
  }

  void WarnBadPose(Record& record) {
    if (record.warnedBadPose) return;
    record.warnedBadPose = true;
    Log::Warning("The trigger area of '" + record.object->Name() +
                 "' has a position, rotation, scale or size that is not a finite number; it stays where it was.");
  }

  // Tells Box2D to look for new pairs of this body at the next step (it only does so for bodies
  // that were moved or created).
  void Touch(Record& record) {
    record.body->SetTransform(record.body->GetPosition(), record.body->GetAngle());
    Wake(record);
  }

  void Wake(Record& record) {
    if (record.body->IsAwake()) return;
    record.body->SetAwake(true);
    woken.push_back(SlotIndex(record));
  }

  std::uint32_t SlotIndex(const Record& record) const { return static_cast<std::uint32_t>(&record - records.data()); }

  // After a step: what did not change by the next one has nothing new to report.
  void SleepWoken() {
    for (std::uint32_t slot : woken) {
      if (records[slot].body != nullptr) records[slot].body->SetAwake(false);
    }
    woken.clear();
  }

  void Refilter(Record& record) {
    record.fixture->Refilter();
    Touch(record);
  }

  // Brings one area to where its object is now.
  void Sync(Record& record) {
    const Pose now = ReadPose(*record.area);
    const int layer = record.object->Layer();
    if (layer != record.layer) {
      record.layer = layer;
      Refilter(record);
    }
    const bool reshaped = !now.SameShape(record.pose);
    if (!reshaped && now.SamePlace(record.pose)) return;
    if (!now.IsFinite()) {
      WarnBadPose(record);
      return;
    }
    if (reshaped) {
      b2Shape* shape = record.fixture->GetShape();
      if (record.area->Kind() == TriggerArea::ShapeKind::Circle) {
        ShapeCircle(*static_cast<b2CircleShape*>(shape), now);
      } else {
        ShapeBox(*static_cast<b2PolygonShape*>(shape), now);
      }
    }
    // Also refreshes the broad-phase bounds after a change of shape.
    record.body->SetTransform(ToB2(now.position), now.rotation * kDegreesToRadians);
    Wake(record);
    record.pose = now;
  }

  void SyncAll() {
    if (filterDirty) {
      filterDirty = false;
      for (Record& record : records) {
        if (record.area != nullptr) Refilter(record);
      }
    }
    for (Record& record : records) {
      if (record.area != nullptr) Sync(record);
    }
  }

  bool Reportable(const Record& record, LayerMask mask) const {
    return record.area != nullptr && !record.object->IsDestroyRequested() && PhysicsLayers::InMask(record.layer, mask);
  }

  SceneObject* LiveObject(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= records.size()) return nullptr;
    const Record& record = records[slot];
    if (record.area == nullptr || record.generation != generation) return nullptr;
    if (record.object->IsDestroyRequested() || !record.object->ActiveInHierarchy()) return nullptr;
    return record.object;
  }

  void Register(TriggerArea& area) {
    if (area.physicsSlot >= 0) return;
    if (world.IsLocked()) {
      Log::Error("A trigger area was enabled while the physics world was locked; it takes no part.");
      return;
    }
    std::uint32_t slot = 0;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(records.size());
      records.emplace_back();
    }
    Record& record = records[slot];
    record.area = &area;
    record.object = &area.Object();
    record.order = nextOrder++;
    record.layer = record.object->Layer();
    record.warnedBadPose = false;
    if (!PhysicsLayers::IsValid(record.layer)) {
      Log::Warning("'" + record.object->Name() + "' is on physics layer " + std::to_string(record.layer) +
                   ", which does not exist; its trigger area meets nothing and matches no mask.");
    }
    record.pose = ReadPose(area);
    if (!record.pose.IsFinite()) {
      WarnBadPose(record);
      record.pose = Pose{};
    }

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = ToB2(record.pose.position);
    bodyDef.angle = record.pose.rotation * kDegreesToRadians;
    bodyDef.allowSleep = false;
    bodyDef.awake = true;
    bodyDef.gravityScale = 0.0f;
    record.body = world.CreateBody(&bodyDef);

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixtureDef;
    if (area.Kind() == TriggerArea::ShapeKind::Circle) {
      ShapeCircle(circle, record.pose);
      fixtureDef.shape = &circle;
    } else {
      ShapeBox(box, record.pose);
      fixtureDef.shape = &box;
    }
    fixtureDef.isSensor = true;
    fixtureDef.density = 0.0f;
    fixtureDef.userData.pointer = slot;
    record.fixture = record.body->CreateFixture(&fixtureDef);
    woken.push_back(slot);

    area.physicsSlot = static_cast<int>(slot);
    ++live;
  }

  void Unregister(TriggerArea& area) {
    if (area.physicsSlot < 0) return;
    if (world.IsLocked()) {
      Log::Error("A trigger area was disabled while the physics world was locked; it is left in place.");
      return;
    }
    const auto slot = static_cast<std::uint32_t>(area.physicsSlot);
    Record& record = records[slot];
    world.DestroyBody(record.body);
    const std::uint32_t generation = record.generation + 1;
    record = Record{};
    record.generation = generation;
    freeSlots.push_back(slot);
    area.physicsSlot = -1;
    --live;
  }

  void Deliver() {
    pending.clear();
    for (const Began& event : began) {
      const Record& a = records[event.slotA];
      const Record& b = records[event.slotB];
      Pending entry{a.object->Id(), b.object->Id(), a.order, b.order,
                    event.slotA, event.generationA, event.slotB, event.generationB};
      if (entry.idB < entry.idA || (entry.idB == entry.idA && entry.orderB < entry.orderA)) {
        entry = {b.object->Id(), a.object->Id(), b.order, a.order,
                 event.slotB, event.generationB, event.slotA, event.generationA};
      }
      pending.push_back(entry);
    }
    std::sort(pending.begin(), pending.end(), [](const Pending& x, const Pending& y) {
      if (x.idA != y.idA) return x.idA < y.idA;
      if (x.idB != y.idB) return x.idB < y.idB;
      if (x.orderA != y.orderA) return x.orderA < y.orderA;
      return x.orderB < y.orderB;
    });
    delivering = true;
    // Handlers may deactivate, destroy or re-enable anything: every call looks the pair up again.
    for (const Pending& entry : pending) {
      SceneObject* a = LiveObject(entry.slotA, entry.generationA);
      SceneObject* b = LiveObject(entry.slotB, entry.generationB);
      if (a == nullptr || b == nullptr) continue;
      a->SendTriggerContact(*b);
      a = LiveObject(entry.slotA, entry.generationA);
      b = LiveObject(entry.slotB, entry.generationB);
      if (a == nullptr || b == nullptr) continue;
      b->SendTriggerContact(*a);
    }
    delivering = false;
  }

  void SortByObject(std::vector<TriggerArea*>& areas) const {
    std::sort(areas.begin(), areas.end(), [this](const TriggerArea* x, const TriggerArea* y) {
      const int idX = x->Object().Id();
      const int idY = y->Object().Id();
      if (idX != idY) return idX < idY;
      return records[static_cast<std::size_t>(x->physicsSlot)].order <
             records[static_cast<std::size_t>(y->physicsSlot)].order;
    });
  }

  // How far from origin the farthest registered area reaches.
  float Reach(Vector2 origin) const {
    float reach = 0.0f;
    for (const Record& record : records) {
      if (record.area == nullptr) continue;
      const b2AABB& box = record.fixture->GetAABB(0);
      const float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
      const float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    }
    return reach + 1.0f;
  }
};

Physics2D::Physics2D(Scene& scene) : scene(scene), world(std::make_unique<World>(layers)) {}

Physics2D::~Physics2D() {
  // The scene disables every component before it lets go of its physics.
  if (world->live > 0) Log::Error("The physics world was torn down with trigger areas still registered.");
}

void Physics2D::Step(float deltaTime) {
  (void)deltaTime;
  (void)scene;
  if (world->delivering) {
    Log::Error("The physics step was called from a trigger contact handler; that step is skipped.");
    return;
  }
  world->SyncAll();
  world->began.clear();
  world->stepping = true;
  world->world.Step(0.0f, 1, 1);
  world->stepping = false;
  world->SleepWoken();
  world->Deliver();
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  if (layers.GetLayerCollision(a, b) == collide) return;
  layers.SetLayerCollision(a, b, collide);
  world->filterDirty = true;
}

bool Physics2D::IsTouching(const TriggerArea& a, const TriggerArea& b) {
  if (a.physicsSlot < 0 || b.physicsSlot < 0) return false;
  World::Record& recordA = world->records[static_cast<std::size_t>(a.physicsSlot)];
  World::Record& recordB = world->records[static_cast<std::size_t>(b.physicsSlot)];
  if (recordA.object == recordB.object) return false;
  if (recordA.object->IsDestroyRequested() || recordB.object->IsDestroyRequested()) return false;
  world->Sync(recordA);
  world->Sync(recordB);
  if (!layers.GetLayerCollision(recordA.layer, recordB.layer)) return false;
  return b2TestOverlap(recordA.fixture->GetShape(), 0, recordB.fixture->GetShape(), 0, recordA.body->GetTransform(),
                       recordB.body->GetTransform());
}

bool Physics2D::IsTouching(const SceneObject& a, const SceneObject& b) {
  for (const auto& componentA : a.Components()) {
    const auto* areaA = dynamic_cast<const TriggerArea*>(componentA.get());
    if (areaA == nullptr || !areaA->IsRegistered()) continue;
    for (const auto& componentB : b.Components()) {
      const auto* areaB = dynamic_cast<const TriggerArea*>(componentB.get());
      if (areaB != nullptr && IsTouching(*areaA, *areaB)) return true;
    }
  }
  return false;
}

std::size_t Physics2D::OverlapCircle(Vector2 center, float radius, std::vector<TriggerArea*>& results,
                                     LayerMask layerMask) {
  results.clear();
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
    Log::Warning("OverlapCircle needs a finite centre and a radius of at least 0; nothing is reported.");
    return 0;
  }
  world->SyncAll();
  b2CircleShape probe;
  probe.m_p = ToB2(center);
  probe.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  auto visit = [&](b2Fixture* fixture) {
    const World::Record& record = world->RecordOf(fixture);
    if (world->Reportable(record, layerMask) &&
        b2TestOverlap(&probe, 0, fixture->GetShape(), 0, identity, record.body->GetTransform())) {
      results.push_back(record.area);
    }
    return true;
  };
  QueryAdapter query(visit);
  b2AABB bounds;
  bounds.lowerBound = {center.x - radius, center.y - radius};
  bounds.upperBound = {center.x + radius, center.y + radius};
  world->world.QueryAABB(&query, bounds);
  world->SortByObject(results);
  return results.size();
}

std::size_t Physics2D::OverlapPoint(Vector2 point, std::vector<TriggerArea*>& results, LayerMask layerMask) {
  results.clear();
  if (!Finite(point)) {
    Log::Warning("OverlapPoint needs a finite point; nothing is reported.");
    return 0;
  }
  world->SyncAll();
  const b2Vec2 p = ToB2(point);
  auto visit = [&](b2Fixture* fixture) {
    const World::Record& record = world->RecordOf(fixture);
    if (world->Reportable(record, layerMask) && fixture->TestPoint(p)) results.push_back(record.area);
    return true;
  };
  QueryAdapter query(visit);
  b2AABB bounds;
  bounds.lowerBound = p;
  bounds.upperBound = p;
  world->world.QueryAABB(&query, bounds);
  world->SortByObject(results);
  return results.size();
}

std::size_t Physics2D::RayCastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RayHit>& results,
                                  LayerMask layerMask) {
  results.clear();
  const float length = direction.Length();
  if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || std::isnan(distance) || distance < 0.0f) {
    Log::Warning("RayCastAll needs a finite origin, a direction that is not zero and a distance of at least 0; "
                 "nothing is reported.");
    return 0;
  }
  world->SyncAll();
  const Vector2 unit = direction * (1.0f / length);
  float reach = distance;
  if (reach > kLongRay) reach = std::min(reach, world->Reach(origin));

  if (reach > kShortestRay) {
    auto visit = [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
      const World::Record& record = world->RecordOf(fixture);
      if (!world->Reportable(record, layerMask)) return;
      results.push_back({record.object, record.area, FromB2(point), FromB2(normal), fraction * reach});
    };
    RayAdapter ray(visit);
    world->world.RayCast(&ray, ToB2(origin), ToB2(origin + unit * reach));
  }

  // Box2D does not report a shape the ray starts in; the game counts it as hit where it starts.
  const b2Vec2 start = ToB2(origin);
  auto inside = [&](b2Fixture* fixture) {
    const World::Record& record = world->RecordOf(fixture);
    if (!world->Reportable(record, layerMask) || !fixture->TestPoint(start)) return true;
    const bool listed = std::any_of(results.begin(), results.end(),
                                    [&](const RayHit& hit) { return hit.area == record.area; });
    if (!listed) results.push_back({record.object, record.area, origin, {}, 0.0f});
    return true;
  };
  QueryAdapter query(inside);
  b2AABB bounds;
  bounds.lowerBound = start;
  bounds.upperBound = start;
  world->world.QueryAABB(&query, bounds);

  std::sort(results.begin(), results.end(), [this](const RayHit& x, const RayHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    if (x.object->Id() != y.object->Id()) return x.object->Id() < y.object->Id();
    return world->records[static_cast<std::size_t>(x.area->physicsSlot)].order <
           world->records[static_cast<std::size_t>(y.area->physicsSlot)].order;
  });
  return results.size();
}

std::vector<TriggerArea*> Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask layerMask) {
  std::vector<TriggerArea*> results;
  OverlapCircle(center, radius, results, layerMask);
  return results;
}

std::vector<TriggerArea*> Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
  std::vector<TriggerArea*> results;
  OverlapPoint(point, results, layerMask);
  return results;
}

std::vector<RayHit> Physics2D::RayCastAll(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
  std::vector<RayHit> results;
  RayCastAll(origin, direction, distance, results, layerMask);
  return results;
}

std::size_t Physics2D::AreaCount() const { return world->live; }

void Physics2D::Register(TriggerArea& area) { world->Register(area); }

void Physics2D::Unregister(TriggerArea& area) { world->Unregister(area); }

}  // namespace redoubt
