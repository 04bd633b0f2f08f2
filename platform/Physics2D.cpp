#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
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

// Overlap as Box2D's shape test decides it (a gap below this counts as touching), with two
// circles, the battlefield's common case, worked out directly.
constexpr float kTouchingGap = 10.0f * b2_epsilon;

bool ShapesOverlap(const b2Shape& a, const b2Transform& at, const b2Shape& b, const b2Transform& bt) {
  if (a.m_type == b2Shape::e_circle && b.m_type == b2Shape::e_circle) {
    const auto& circleA = static_cast<const b2CircleShape&>(a);
    const auto& circleB = static_cast<const b2CircleShape&>(b);
    const float reach = circleA.m_radius + circleB.m_radius + kTouchingGap;
    return b2DistanceSquared(b2Mul(at, circleA.m_p), b2Mul(bt, circleB.m_p)) < reach * reach;
  }
  return b2TestOverlap(&a, 0, &b, 0, at, bt);
}

// Whether two bounds come within the touching gap: a cheap test before the shapes' own.
bool BoundsNear(const b2AABB& a, const b2AABB& b) {
  return b.lowerBound.x - a.upperBound.x < kTouchingGap && a.lowerBound.x - b.upperBound.x < kTouchingGap &&
         b.lowerBound.y - a.upperBound.y < kTouchingGap && a.lowerBound.y - b.upperBound.y < kTouchingGap;
}

// Grid cells are this many to a unit: a cell about as wide as an attacker and its neighbours.
constexpr float kCellsPerUnit = 1.0f;
// Beyond this many cells, or this far out, an area is compared with every other instead.
constexpr float kMostCellsPerArea = 64.0f;
constexpr float kFarthestCell = 1e6f;

// A step longer than this is a jump (a pooled object taken up again somewhere else), not motion
// that says where the area goes next; predicting along it would stretch its bounds across the field.
constexpr float kLongestPredictedStep = 1.0f;

template <class Visit>
struct TreeQuery {
  Visit& visit;
  bool QueryCallback(std::int32_t proxy) { return visit(proxy); }
};

template <class Visit>
struct TreeRay {
  Visit& visit;
  float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) { return visit(input, proxy); }
};

std::uint32_t SlotOfProxyData(void* data) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)); }
void* ProxyDataOfSlot(std::uint32_t slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)); }

}  // namespace

// A step finds contacts on a grid of square cells laid over the areas where they are now: each
// area is listed in the cells its bounds cover (an area too wide for that is kept apart and
// compared with every other), and a pair is looked at in the one cell that holds the corner of
// where their bounds overlap. Only pairs with a side that changed since the last step (moved,
// reshaped, changed layer or was registered) are tested: two areas that both stood still cannot
// have met or parted. The pairs that touch are kept from step to step; one found touching that
// was not kept begins, a kept one with a changed side that was not found again has parted.
//
// The queries use Box2D's broad phase, a b2DynamicTree of bounds padded by a margin, brought up to
// date by the first query after areas moved; the contact pass does not need it.
struct Physics2D::World final {
  struct Record {
    TriggerArea* area = nullptr;  // null while the slot is free
    SceneObject* object = nullptr;
    std::int32_t proxy = b2_nullNode;
    std::uint32_t generation = 0;
    std::uint64_t order = 0;  // registration order: breaks ties between areas of one object
    int layer = 0;
    bool circular = true;
    bool changed = false;     // since the last step: its pairs are due for a test
    bool treeStale = false;  // moved since the tree last saw it
    bool warnedBadPose = false;
    Pose pose;
    b2Transform transform;
    b2AABB bounds;     // tight around the shape
    b2Vec2 treeAt{};  // where the tree last saw it, to tell which way it goes
    b2CircleShape circle;
    b2PolygonShape box;
    Vector2 halfExtents{};  // of the box, in its own frame

    // Box2D leaves a polygon's corners unset until it is shaped; records are copied whole.
    Record() { box.SetAsBox(kMinimumHalfExtent, kMinimumHalfExtent); }

    const b2Shape& Shape() const {
      if (circular) return circle;
      return box;
    }
  };
  // The cells an area's bounds cover, inclusive, and how the grid holds it.
  struct Span {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool wide = false;    // on the wide list
    bool listed = false;  // in the cells, on `layer`'s lists
    int layer = 0;
  };
  // One cell of one area: a link in its bucket's chain.
  struct Listing {
    std::int32_t x = 0, y = 0;
    std::uint32_t slot = 0;
    int layer = -1;  // -1 while the listing is free
    std::int32_t next = -1;
  };
  struct Touching {
    std::uint32_t slotA, slotB;  // slotA < slotB
    std::uint32_t generationA, generationB;
    std::uint64_t seenInStep;
  };
  struct Began {
    std::uint32_t slotA, generationA, slotB, generationB;
  };
  struct Pending {
    int idA, idB;
    std::uint64_t orderA, orderB;
    std::uint32_t slotA, generationA, slotB, generationB;
  };

  explicit World(const PhysicsLayers& layers) : layers(layers) { Regrid(64); }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const PhysicsLayers& layers;
  b2DynamicTree tree;
  std::vector<Record> records;
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
  std::uint64_t nextOrder = 0;
  std::uint64_t stepNumber = 0;
  bool treeStale = false;
  bool delivering = false;
  bool filterDirty = false;
  // The grid, kept from step to step: only an area that changed is listed again, and one that
  // stayed in the same cells keeps its listings. An area whose layer meets none is left out.
  std::vector<Span> spans;  // by slot
  // By slot as well: what the pass reads of every area in a cell, packed close together.
  std::vector<b2AABB> gridBounds;
  std::vector<std::uint8_t> gridChanged;  // changed in this step
  // Registered areas on each layer: the layers some area is on are the only ones worth walking.
  std::array<std::uint32_t, PhysicsLayers::Count> layerAreas{};
  std::vector<std::int32_t> bucketHead;  // first listing of each bucket's chain, -1 for none
  std::vector<Listing> listings;
  std::int32_t freeListing = -1;
  std::size_t listingCount = 0;
  std::vector<std::uint32_t> wideSlots;
  std::vector<std::uint32_t> changedSlots;  // marked since the last step, in the order they were
  std::uint32_t bucketMask = 0;
  bool indexCurrent = false;  // the pair index still points at the right entries
  // Touching pairs, and an index from a pair of slots to its entry (open addressing, -1 free).
  std::vector<Touching> touching;
  std::vector<std::int32_t> touchingIndex;
  std::vector<Began> began;
  std::vector<Pending> pending;

  Record& RecordOfProxy(std::int32_t proxy) { return records[SlotOfProxyData(tree.GetUserData(proxy))]; }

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

  static void Reshape(Record& record) {
    if (record.circular) {
      ShapeCircle(record.circle, record.pose);
      return;
    }
    ShapeBox(record.box, record.pose);
    record.halfExtents = {std::max(std::fabs(record.pose.size.x * record.pose.scale.x) * 0.5f, kMinimumHalfExtent),
                          std::max(std::fabs(record.pose.size.y * record.pose.scale.y) * 0.5f, kMinimumHalfExtent)};
  }

  static void PlaceShape(Record& record, bool turned) {
    record.transform.p = ToB2(record.pose.position);
    if (turned) record.transform.q.Set(record.pose.rotation * kDegreesToRadians);
    if (record.circular) {
      const b2Vec2 center = b2Mul(record.transform, record.circle.m_p);
      const b2Vec2 reach{record.circle.m_radius, record.circle.m_radius};
      record.bounds.lowerBound = center - reach;
      record.bounds.upperBound = center + reach;
    } else {
      record.box.ComputeAABB(&record.bounds, record.transform, 0);
    }
  }

  // An area whose pairs are due for a test goes on the list of the next step's changed areas.
  void MarkChanged(Record& record) {
    if (record.changed) return;
    record.changed = true;
    changedSlots.push_back(static_cast<std::uint32_t>(&record - records.data()));
  }

  // Brings one area to where its object is now.
  void Sync(Record& record) {
    const int layer = record.object->Layer();
    if (layer != record.layer) {
      CountLayer(record.layer, -1);
      record.layer = layer;
      CountLayer(record.layer, 1);
      MarkChanged(record);
    }
    const Pose now = ReadPose(*record.area);
    const bool reshaped = !now.SameShape(record.pose);
    if (!reshaped && now.SamePlace(record.pose)) return;
    if (!now.IsFinite()) {
      WarnBadPose(record);
      return;
    }
    const bool turned = now.rotation != record.pose.rotation;
    record.pose = now;
    if (reshaped) Reshape(record);
    PlaceShape(record, turned);
    MarkChanged(record);
    record.treeStale = true;
    treeStale = true;
  }

  void SyncAll() {
    const bool everyPair = filterDirty;
    filterDirty = false;
    for (Record& record : records) {
      if (record.area == nullptr) continue;
      Sync(record);
      if (everyPair) MarkChanged(record);
    }
  }

  // Moves the tree's copies of the areas that moved since it last saw them. The tree leaves an
  // area alone while it stays inside its padded bounds.
  void RefreshTree() {
    if (!treeStale) return;
    treeStale = false;
    for (Record& record : records) {
      if (record.area == nullptr || !record.treeStale) continue;
      record.treeStale = false;
      b2Vec2 step = record.transform.p - record.treeAt;
      if (step.LengthSquared() > kLongestPredictedStep * kLongestPredictedStep) step.SetZero();
      tree.MoveProxy(record.proxy, record.bounds, step);
      record.treeAt = record.transform.p;
    }
  }

  static bool CircleMeetsBox(const Record& round, const Record& square) {
    const b2Vec2 center = b2MulT(square.transform, b2Mul(round.transform, round.circle.m_p)) - square.box.m_centroid;
    const b2Vec2 nearest{std::clamp(center.x, -square.halfExtents.x, square.halfExtents.x),
                         std::clamp(center.y, -square.halfExtents.y, square.halfExtents.y)};
    const float reach = round.circle.m_radius + kTouchingGap;
    return b2DistanceSquared(center, nearest) < reach * reach;
  }

  bool Meet(const Record& a, const Record& b) const {
    if (a.object == b.object || !layers.GetLayerCollision(a.layer, b.layer) || !BoundsNear(a.bounds, b.bounds)) {
      return false;
    }
    if (a.circular != b.circular) return a.circular ? CircleMeetsBox(a, b) : CircleMeetsBox(b, a);
    return ShapesOverlap(a.Shape(), a.transform, b.Shape(), b.transform);
  }

  // --- the grid ---

  static std::int32_t CellOf(float coordinate) { return static_cast<std::int32_t>(std::floor(coordinate * kCellsPerUnit)); }

  // Cells are kept per layer, so an area only walks the lists of the layers it meets: a crowd
  // on one layer that does not meet itself costs nothing among its own.
  std::uint32_t BucketOf(std::int32_t x, std::int32_t y, int layer) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^
                            static_cast<std::uint32_t>(layer) * 0xC2B2AE3Du;
    return (h ^ (h >> 15)) & bucketMask;
  }

  // The grid looks at bounds widened by the touching gap, so that it finds every pair the shape
  // tests would call touching.
  static b2AABB GridBounds(const Record& record) {
    b2AABB reach = record.bounds;
    reach.lowerBound -= b2Vec2(kTouchingGap, kTouchingGap);
    reach.upperBound += b2Vec2(kTouchingGap, kTouchingGap);
    return reach;
  }

  static Span SpanOf(const Record& record) {
    const b2AABB reach = GridBounds(record);
    Span span;
    const float x0 = std::floor(reach.lowerBound.x * kCellsPerUnit);
    const float y0 = std::floor(reach.lowerBound.y * kCellsPerUnit);
    const float x1 = std::floor(reach.upperBound.x * kCellsPerUnit);
    const float y1 = std::floor(reach.upperBound.y * kCellsPerUnit);
    span.wide = !(x0 >= -kFarthestCell && x1 <= kFarthestCell && y0 >= -kFarthestCell && y1 <= kFarthestCell) ||
                (x1 - x0 + 1.0f) * (y1 - y0 + 1.0f) > kMostCellsPerArea;
    if (span.wide) return span;
    span.x0 = static_cast<std::int32_t>(x0);
    span.y0 = static_cast<std::int32_t>(y0);
    span.x1 = static_cast<std::int32_t>(x1);
    span.y1 = static_cast<std::int32_t>(y1);
    return span;
  }

  void CountLayer(int layer, int by) {
    if (PhysicsLayers::IsValid(layer)) layerAreas[static_cast<std::size_t>(layer)] += static_cast<std::uint32_t>(by);
  }

  LayerMask PresentLayers() const {
    LayerMask present = 0;
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer) {
      if (layerAreas[static_cast<std::size_t>(layer)] > 0) present |= PhysicsLayers::MaskOf(layer);
    }
    return present;
  }

  // Chains every listing in use again over a table of the given number of buckets.
  void Regrid(std::size_t buckets) {
    bucketHead.assign(buckets, -1);
    bucketMask = static_cast<std::uint32_t>(buckets - 1);
    for (std::size_t i = 0; i < listings.size(); ++i) {
      Listing& listing = listings[i];
      if (listing.layer < 0) continue;
      std::int32_t& head = bucketHead[BucketOf(listing.x, listing.y, listing.layer)];
      listing.next = head;
      head = static_cast<std::int32_t>(i);
    }
  }

  void AddListing(std::int32_t x, std::int32_t y, std::uint32_t slot, int layer) {
    std::int32_t at = freeListing;
    if (at >= 0) {
      freeListing = listings[static_cast<std::size_t>(at)].next;
    } else {
      at = static_cast<std::int32_t>(listings.size());
      listings.emplace_back();
    }
    std::int32_t& head = bucketHead[BucketOf(x, y, layer)];
    listings[static_cast<std::size_t>(at)] = {x, y, slot, layer, head};
    head = at;
    ++listingCount;
  }

  void RemoveListing(std::int32_t x, std::int32_t y, std::uint32_t slot, int layer) {
    std::int32_t* link = &bucketHead[BucketOf(x, y, layer)];
    while (*link >= 0) {
      Listing& listing = listings[static_cast<std::size_t>(*link)];
      if (listing.slot == slot && listing.x == x && listing.y == y && listing.layer == layer) {
        const std::int32_t at = *link;
        *link = listing.next;
        listing.layer = -1;
        listing.next = freeListing;
        freeListing = at;
        --listingCount;
        return;
      }
      link = &listing.next;
    }
  }

  // Takes an area out of the grid.
  void Unlist(std::uint32_t slot) {
    Span& span = spans[slot];
    if (span.listed) {
      for (std::int32_t y = span.y0; y <= span.y1; ++y) {
        for (std::int32_t x = span.x0; x <= span.x1; ++x) RemoveListing(x, y, slot, span.layer);
      }
    }
    if (span.wide) wideSlots.erase(std::find(wideSlots.begin(), wideSlots.end(), slot));
    span = Span{};
  }

  // Puts an area that changed where the grid will find it now.
  void Relist(std::uint32_t slot) {
    const Record& record = records[slot];
    gridBounds[slot] = GridBounds(record);
    Span span = SpanOf(record);
    if (layers.MeetsMask(record.layer) == 0) span = Span{};
    span.listed = !span.wide && layers.MeetsMask(record.layer) != 0;
    span.layer = record.layer;
    const Span& was = spans[slot];
    if (span.listed && was.listed && was.layer == span.layer && was.x0 == span.x0 && was.y0 == span.y0 &&
        was.x1 == span.x1 && was.y1 == span.y1) {
      return;
    }
    Unlist(slot);
    spans[slot] = span;
    if (span.wide) wideSlots.push_back(slot);
    if (!span.listed) return;
    const std::size_t cells =
        static_cast<std::size_t>(span.x1 - span.x0 + 1) * static_cast<std::size_t>(span.y1 - span.y0 + 1);
    if (2 * (listingCount + cells) > bucketHead.size()) {
      std::size_t buckets = bucketHead.size();
      while (buckets < 2 * (listingCount + cells)) buckets *= 2;
      Regrid(buckets);
    }
    for (std::int32_t y = span.y0; y <= span.y1; ++y) {
      for (std::int32_t x = span.x0; x <= span.x1; ++x) AddListing(x, y, slot, span.layer);
    }
  }

  // --- the touching pairs ---

  static std::uint64_t KeyOf(std::uint32_t slotA, std::uint32_t slotB) {
    return (static_cast<std::uint64_t>(slotA) << 32) | slotB;
  }

  std::size_t HomeOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (touchingIndex.size() - 1);
  }

  // Where the pair's index entry is, or the free place it would take.
  std::size_t Locate(std::uint64_t key) const {
    std::size_t at = HomeOf(key);
    while (touchingIndex[at] >= 0) {
      const Touching& entry = touching[static_cast<std::size_t>(touchingIndex[at])];
      if (KeyOf(entry.slotA, entry.slotB) == key) return at;
      at = (at + 1) & (touchingIndex.size() - 1);
    }
    return at;
  }

  // The index is rebuilt before every pass (pairs are only taken out after one), with room for
  // as many pairs again as there are areas, and grown when a pass fills half of it.
  static std::size_t IndexSizeFor(std::size_t room) {
    std::size_t size = 64;
    while (size < 2 * room) size *= 2;
    return size;
  }

  void RebuildIndex(std::size_t room) {
    touchingIndex.assign(IndexSizeFor(room), -1);
    indexCurrent = true;
    for (std::size_t i = 0; i < touching.size(); ++i) {
      touchingIndex[Locate(KeyOf(touching[i].slotA, touching[i].slotB))] = static_cast<std::int32_t>(i);
    }
  }

  // A pair found touching in this step: kept, or begun.
  void Found(std::uint32_t slotA, std::uint32_t slotB) {
    if (slotB < slotA) std::swap(slotA, slotB);
    const std::uint32_t generationA = records[slotA].generation;
    const std::uint32_t generationB = records[slotB].generation;
    std::size_t at = Locate(KeyOf(slotA, slotB));
    if (touchingIndex[at] < 0 && 2 * (touching.size() + 1) > touchingIndex.size()) {
      RebuildIndex(2 * touching.size() + 1);
      at = Locate(KeyOf(slotA, slotB));
    }
    if (touchingIndex[at] >= 0) {
      Touching& entry = touching[static_cast<std::size_t>(touchingIndex[at])];
      entry.seenInStep = stepNumber;
      if (entry.generationA == generationA && entry.generationB == generationB) return;
      // The slots hold other areas than the ones that touched: a new pair.
      entry.generationA = generationA;
      entry.generationB = generationB;
    } else {
      touchingIndex[at] = static_cast<std::int32_t>(touching.size());
      touching.push_back({slotA, slotB, generationA, generationB, stepNumber});
    }
    began.push_back({slotA, generationA, slotB, generationB});
  }

  bool StillThere(std::uint32_t slot, std::uint32_t generation) const {
    return records[slot].area != nullptr && records[slot].generation == generation;
  }

  // Takes out the pairs of areas that are gone, and those with a changed side not found again.
  void DropParted() {
    for (std::size_t i = 0; i < touching.size();) {
      const Touching& entry = touching[i];
      const bool gone = !StillThere(entry.slotA, entry.generationA) || !StillThere(entry.slotB, entry.generationB);
      const bool looked = records[entry.slotA].changed || records[entry.slotB].changed;
      if (gone || (looked && entry.seenInStep != stepNumber)) {
        touching[i] = touching.back();
        touching.pop_back();
        indexCurrent = false;
      } else {
        ++i;
      }
    }
  }

  // --- the pass ---

  void CompareInGrid(std::uint32_t slot, LayerMask present) {
    const b2AABB reach = gridBounds[slot];
    const Span& span = spans[slot];
    for (LayerMask meets = layers.MeetsMask(span.layer) & present; meets != 0; meets &= meets - 1) {
      const int layer = std::countr_zero(meets);
      for (std::int32_t y = span.y0; y <= span.y1; ++y) {
        for (std::int32_t x = span.x0; x <= span.x1; ++x) {
          for (std::int32_t i = bucketHead[BucketOf(x, y, layer)]; i >= 0;) {
            const Listing& listing = listings[static_cast<std::size_t>(i)];
            i = listing.next;
            // Other cells and other layers' lists may share the bucket.
            if (listing.x != x || listing.y != y || listing.layer != layer) continue;
            const std::uint32_t other = listing.slot;
            // A pair of two changed areas is looked at from the lower slot.
            if (other == slot || (gridChanged[other] != 0 && other < slot)) continue;
            const b2AABB& otherReach = gridBounds[other];
            if (!b2TestOverlap(reach, otherReach)) continue;
            // The one cell of this pair: the one with the low corner of where the two overlap.
            if (CellOf(std::max(reach.lowerBound.x, otherReach.lowerBound.x)) != x ||
                CellOf(std::max(reach.lowerBound.y, otherReach.lowerBound.y)) != y) {
              continue;
            }
            if (Meet(records[slot], records[other])) Found(slot, other);
          }
        }
      }
    }
  }

  void CompareWide(std::uint32_t wide, LayerMask present) {
    const bool changed = records[wide].changed;
    for (std::uint32_t other = 0; other < records.size(); ++other) {
      const Record& candidate = records[other];
      if (other == wide || candidate.area == nullptr || (!changed && !candidate.changed)) continue;
      if (spans[other].wide && other < wide) continue;  // that pair was looked at from the other one
      if ((layers.MeetsMask(candidate.layer) & present) == 0) continue;
      if (Meet(records[wide], candidate)) Found(wide, other);
    }
  }

  void FindContacts() {
    ++stepNumber;
    began.clear();
    // An area may have gone since it was marked, or come back and been marked twice.
    std::size_t kept = 0;
    for (const std::uint32_t slot : changedSlots) {
      if (records[slot].area == nullptr || !records[slot].changed || gridChanged[slot] != 0) continue;
      gridChanged[slot] = 1;
      changedSlots[kept++] = slot;
    }
    changedSlots.resize(kept);
    if (changedSlots.empty()) return;
    for (const std::uint32_t slot : changedSlots) {
      gridChanged[slot] = 1;
      Relist(slot);
    }
    const LayerMask present = PresentLayers();
    const std::size_t room = touching.size() + records.size();
    if (!indexCurrent || touchingIndex.size() < IndexSizeFor(room)) RebuildIndex(room);
    for (const std::uint32_t slot : changedSlots) {
      if (spans[slot].listed) CompareInGrid(slot, present);
    }
    for (const std::uint32_t slot : wideSlots) CompareWide(slot, present);
    DropParted();
    for (const std::uint32_t slot : changedSlots) {
      records[slot].changed = false;
      gridChanged[slot] = 0;
    }
    changedSlots.clear();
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
    std::uint32_t slot = 0;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(records.size());
      records.emplace_back();
      spans.emplace_back();
      gridBounds.emplace_back();
      gridChanged.push_back(0);
      // Room to spare for the touching pairs and a step's new ones, taken while the areas come
      // in, so that a busy moment of a battle later does not have to make it.
      if (touching.capacity() < 2 * records.size()) touching.reserve(8 * records.size());
      if (began.capacity() < records.size()) {
        began.reserve(4 * records.size());
        pending.reserve(4 * records.size());
      }
    }
    Record& record = records[slot];
    record.area = &area;
    record.object = &area.Object();
    record.order = nextOrder++;
    record.layer = record.object->Layer();
    CountLayer(record.layer, 1);
    record.circular = area.Kind() == TriggerArea::ShapeKind::Circle;
    MarkChanged(record);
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
    Reshape(record);
    PlaceShape(record, true);
    record.proxy = tree.CreateProxy(record.bounds, ProxyDataOfSlot(slot));
    record.treeAt = record.transform.p;
    record.treeStale = false;

    area.physicsSlot = static_cast<int>(slot);
    ++live;
  }

  void Unregister(TriggerArea& area) {
    if (area.physicsSlot < 0) return;
    const auto slot = static_cast<std::uint32_t>(area.physicsSlot);
    Record& record = records[slot];
    // Its touching pairs go with the next step: their generations no longer match.
    tree.DestroyProxy(record.proxy);
    Unlist(slot);
    CountLayer(record.layer, -1);
    record.area = nullptr;
    record.object = nullptr;
    record.proxy = b2_nullNode;
    record.changed = false;
    record.treeStale = false;
    ++record.generation;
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
      const b2AABB& box = record.bounds;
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
  world->FindContacts();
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
  if (recordA.object->IsDestroyRequested() || recordB.object->IsDestroyRequested()) return false;
  world->Sync(recordA);
  world->Sync(recordB);
  return world->Meet(recordA, recordB);
}

bool Physics2D::IsTouching(const SceneObject& a, const SceneObject& b) {
  for (const TriggerArea* areaA : a.TriggerAreas()) {
    if (!areaA->IsRegistered()) continue;
    for (const TriggerArea* areaB : b.TriggerAreas()) {
      if (IsTouching(*areaA, *areaB)) return true;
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
  world->RefreshTree();
  b2CircleShape probe;
  probe.m_p = ToB2(center);
  probe.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  auto visit = [&](std::int32_t proxy) {
    const World::Record& record = world->RecordOfProxy(proxy);
    if (world->Reportable(record, layerMask) && ShapesOverlap(probe, identity, record.Shape(), record.transform)) {
      results.push_back(record.area);
    }
    return true;
  };
  TreeQuery<decltype(visit)> query{visit};
  b2AABB bounds;
  bounds.lowerBound = {center.x - radius, center.y - radius};
  bounds.upperBound = {center.x + radius, center.y + radius};
  world->tree.Query(&query, bounds);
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
  world->RefreshTree();
  const b2Vec2 p = ToB2(point);
  auto visit = [&](std::int32_t proxy) {
    const World::Record& record = world->RecordOfProxy(proxy);
    if (world->Reportable(record, layerMask) && record.Shape().TestPoint(record.transform, p)) {
      results.push_back(record.area);
    }
    return true;
  };
  TreeQuery<decltype(visit)> query{visit};
  b2AABB bounds;
  bounds.lowerBound = p;
  bounds.upperBound = p;
  world->tree.Query(&query, bounds);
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
  world->RefreshTree();
  const Vector2 unit = direction * (1.0f / length);
  float reach = distance;
  if (reach > kLongRay) reach = std::min(reach, world->Reach(origin));

  if (reach > kShortestRay) {
    auto visit = [&](const b2RayCastInput& input, std::int32_t proxy) {
      const World::Record& record = world->RecordOfProxy(proxy);
      b2RayCastOutput output;
      if (!world->Reportable(record, layerMask) || !record.Shape().RayCast(&output, input, record.transform, 0)) {
        return input.maxFraction;
      }
      const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
      results.push_back({record.object, record.area, FromB2(point), FromB2(output.normal), output.fraction * reach});
      return input.maxFraction;  // keep the ray at full length: every area along it is wanted
    };
    TreeRay<decltype(visit)> ray{visit};
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + unit * reach);
    input.maxFraction = 1.0f;
    world->tree.RayCast(&ray, input);
  }

  // A shape's ray test misses a ray that starts inside it; the game counts it as hit where it starts.
  const b2Vec2 start = ToB2(origin);
  auto inside = [&](std::int32_t proxy) {
    const World::Record& record = world->RecordOfProxy(proxy);
    if (!world->Reportable(record, layerMask) || !record.Shape().TestPoint(record.transform, start)) return true;
    const bool listed = std::any_of(results.begin(), results.end(),
                                    [&](const RayHit& hit) { return hit.area == record.area; });
    if (!listed) results.push_back({record.object, record.area, origin, {}, 0.0f});
    return true;
  };
  TreeQuery<decltype(inside)> query{inside};
  b2AABB bounds;
  bounds.lowerBound = start;
  bounds.upperBound = start;
  world->tree.Query(&query, bounds);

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
