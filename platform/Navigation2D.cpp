#include "platform/Navigation2D.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

constexpr float kCellHeight = 0.05f;
constexpr float kAgentHeight = 0.5f;
constexpr float kAgentClimb = 0.1f;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxStraightPath = 64;
constexpr int kPriorityBands = 8;
constexpr unsigned short kWalkableFlag = 1;
// An agent this close to its path's end has arrived, whatever its stopping distance: the crowd
// slows down on its last stretch and would otherwise creep towards the end for seconds.
constexpr float kArrivalDistance = 0.05f;
// An object further than this from where the crowd put it was moved by other code.
constexpr float kMovedDistance = 1e-4f;
constexpr float kCloseSearch = 0.5f;

void ToDetour(Vector2 point, float* out) {
  out[0] = point.x;
  out[1] = 0.0f;
  out[2] = point.y;
}

Vector2 FromDetour(const float* point) { return {point[0], point[2]}; }

int PriorityBand(int priority) { return std::clamp(priority, 0, kPriorityBands - 1); }

template <class T, void (*Free)(T*)>
struct Freed {
  void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freed<T, Free>>;

}  // namespace

float NavPath::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
  return length;
}

struct Navigation2D::World {
  Owned<dtNavMesh, dtFreeNavMesh> mesh;
  Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
  Owned<dtCrowd, dtFreeCrowd> crowd;
  std::array<float, 3> searchExtents{};
  // Scratch for path queries, kept so that a query allocates nothing.
  mutable std::array<dtPolyRef, kMaxPathPolygons> polygons{};
  mutable std::array<float, kMaxStraightPath * 3> straight{};

  const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

  // The walkable polygon nearest point, and the nearest point on it; 0 when there is none.
  // A search of the polygons close by answers for most points; any polygon nearer than the
  // close search's reach overlaps its box, so a result within that reach is the nearest of all.
  dtPolyRef Nearest(Vector2 point, float* nearest, bool* over = nullptr) const {
    float center[3];
    ToDetour(point, center);
    dtPolyRef ref = 0;
    bool isOver = false;
    const float close[3] = {kCloseSearch, searchExtents[1], kCloseSearch};
    dtStatus status = query->findNearestPoly(center, close, Filter(), &ref, nearest, &isOver);
    if (dtStatusFailed(status) || ref == 0 || Distance(point, FromDetour(nearest)) > kCloseSearch) {
      ref = 0;
      status = query->findNearestPoly(center, searchExtents.data(), Filter(), &ref, nearest, &isOver);
    }
    if (dtStatusFailed(status)) return 0;
    if (over != nullptr) *over = isOver;
    return ref;
  }
};

namespace {

// Rasterises the square, cuts the obstacles out, shrinks the rest by the agent radius and turns
// it into one Detour tile. Returns the tile's data (owned by the caller) or nullptr.
bool BuildTile(const NavigationFieldDefinition& field, unsigned char*& data, int& size) {
  rcContext context(false);
  const float h = field.halfSize;
  rcConfig config{};
  config.cs = field.cellSize;
  config.ch = kCellHeight;
  config.bmin[0] = -h;
  config.bmin[1] = -1.0f;
  config.bmin[2] = -h;
  config.bmax[0] = h;
  config.bmax[1] = 1.0f;
  config.bmax[2] = h;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  config.walkableSlopeAngle = 45.0f;
  config.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(kAgentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(field.agentRadius / config.cs));
  // No cap on edge length: the ground is flat, so the area is cut into as few polygons as its
  // shape needs (a score round the Redoubt), which keeps every path and crowd step short.
  config.maxEdgeLen = 0;
  config.maxSimplificationError = 1.0f;
  config.minRegionArea = 8;
  config.mergeRegionArea = 400;
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = config.cs * 6.0f;
  config.detailSampleMaxError = config.ch;

  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return false;
  }
  const float vertices[] = {-h, 0.0f, -h, -h, 0.0f, h, h, 0.0f, h, h, 0.0f, -h};
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  const unsigned char areas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&context, vertices, 4, triangles, areas, 2, *solid, config.walkableClimb)) return false;

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return false;
  }
  // Cut before shrinking, so the obstacles grow by the agent radius as the edges shrink.
  for (const NavObstacle& obstacle : field.obstacles) {
    const float base[3] = {obstacle.center.x, -1.0f, obstacle.center.y};
    rcMarkCylinderArea(&context, base, obstacle.radius, 2.0f, RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return false;
  if (!rcBuildDistanceField(&context, *compact)) return false;
  if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) return false;

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return false;
  }
  Owned<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) return false;
  if (polygons->npolys == 0) return false;
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return false;
  }
  for (int i = 0; i < polygons->npolys; ++i) {
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = kAgentHeight;
  params.walkableRadius = field.agentRadius;
  params.walkableClimb = kAgentClimb;
  std::copy(polygons->bmin, polygons->bmin + 3, params.bmin);
  std::copy(polygons->bmax, polygons->bmax + 3, params.bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  return dtCreateNavMeshData(&params, &data, &size);
}

// How an agent of each priority band steers round the others: the important bands hold to the
// way they want to go, the less important ones weigh a collision ahead and a side step higher
// and push off their neighbours harder, so they are the ones that give way.
dtObstacleAvoidanceParams AvoidanceOf(int band) {
  const float t = static_cast<float>(band) / static_cast<float>(kPriorityBands - 1);
  dtObstacleAvoidanceParams params{};
  params.velBias = 0.4f;
  params.weightDesVel = 3.0f - 1.5f * t;
  params.weightCurVel = 0.75f;
  params.weightSide = 0.5f + 0.5f * t;
  params.weightToi = 1.5f + 1.0f * t;
  params.horizTime = 2.5f;
  params.gridSize = 33;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  return params;
}

float SeparationOf(int band) {
  return 0.5f + 1.0f * static_cast<float>(band) / static_cast<float>(kPriorityBands - 1);
}

// How near another agent must be before an agent steers round it.
float CollisionRange(float radius) { return std::max(radius * 6.0f, 0.1f); }

dtCrowdAgentParams CrowdParams(NavAgent& agent, const NavAgentDefinition& definition, bool stopped, bool avoiding) {
  const int band = PriorityBand(definition.avoidancePriority);
  dtCrowdAgentParams params{};
  params.radius = std::max(definition.radius, 0.0f);
  params.height = kAgentHeight;
  params.maxAcceleration = std::max(definition.acceleration, 0.0f);
  // A stopped agent keeps its path but wants no speed, and takes no part in steering round the
  // others (it brakes in a straight line). Steering round the others is the crowd's dearest
  // work, so an agent does it only while another is within its collision range.
  params.maxSpeed = stopped ? 0.0f : std::max(definition.speed, 0.0f);
  params.collisionQueryRange = CollisionRange(params.radius);
  params.pathOptimizationRange = std::max(params.radius * 30.0f, 0.1f);
  params.separationWeight = SeparationOf(band);
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (!stopped) params.updateFlags |= DT_CROWD_SEPARATION;
  if (!stopped && avoiding) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = static_cast<unsigned char>(band);
  params.queryFilterType = 0;
  params.userData = &agent;
  return params;
}

}  // namespace

Navigation2D::Navigation2D(Scene& scene) : scene(scene) {}

Navigation2D::~Navigation2D() = default;

bool Navigation2D::IsBuilt() const { return world != nullptr; }

bool Navigation2D::Build(const NavigationFieldDefinition& field) {
  for (NavAgent* agent : agents) Leave(*agent);
  world.reset();
  definition = field;
  stepCount = 0;
  accumulated = 0.0;
  if (!(field.halfSize > 0.0f) || !(field.cellSize > 0.0f) || !(field.agentRadius >= 0.0f) || field.maxAgents < 1 ||
      !(field.stepRate > 0.0f)) {
    Log::Error("The walkable area needs a positive size, cell size, agent count and step rate; none is built.");
    return false;
  }
  unsigned char* data = nullptr;
  int size = 0;
  if (!BuildTile(field, data, size)) {
    Log::Error("The walkable area has no walkable place left after its obstacles; none is built.");
    return false;
  }
  auto built = std::make_unique<World>();
  built->mesh.reset(dtAllocNavMesh());
  if (!built->mesh || dtStatusFailed(built->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Log::Error("The walkable area could not be made into a navigation mesh; none is built.");
    return false;
  }
  built->query.reset(dtAllocNavMeshQuery());
  built->crowd.reset(dtAllocCrowd());
  if (!built->query || dtStatusFailed(built->query->init(built->mesh.get(), 2048)) || !built->crowd ||
      !built->crowd->init(field.maxAgents, std::max(field.agentRadius * 4.0f, 0.5f), built->mesh.get())) {
    Log::Error("The navigation crowd could not be set up; no walkable area is built.");
    return false;
  }
  for (int band = 0; band < kPriorityBands; ++band) {
    const dtObstacleAvoidanceParams params = AvoidanceOf(band);
    built->crowd->setObstacleAvoidanceParams(band, &params);
  }
  const float reach = 2.0f * field.halfSize + 1.0f;
  built->searchExtents = {reach, 2.0f, reach};
  world = std::move(built);
  for (NavAgent* agent : agents) Enter(*agent);
  return true;
}

bool Navigation2D::NearestWalkablePoint(Vector2 point, Vector2& nearest) const {
  if (!world) return false;
  float found[3];
  if (world->Nearest(point, found) == 0) return false;
  nearest = FromDetour(found);
  return true;
}

bool Navigation2D::CalculatePath(Vector2 from, Vector2 to, NavPath& path) const {
  path.Clear();
  if (!world) return false;
  float start[3];
  float end[3];
  bool endOnArea = false;
  const dtPolyRef startRef = world->Nearest(from, start);
  const dtPolyRef endRef = world->Nearest(to, end, &endOnArea);
  if (startRef == 0 || endRef == 0) return false;
  int count = 0;
  const dtStatus found = world->query->findPath(startRef, endRef, start, end, world->Filter(), world->polygons.data(),
                                                &count, kMaxPathPolygons);
  if (dtStatusFailed(found) || count == 0) return false;
  const bool reachedEndPolygon = !dtStatusDetail(found, DT_PARTIAL_RESULT) && world->polygons[count - 1] == endRef;
  if (!reachedEndPolygon) {
    // The search stopped short: its end is the point of its last polygon nearest the goal.
    world->query->closestPointOnPoly(world->polygons[count - 1], end, end, nullptr);
  }
  int corners = 0;
  const dtStatus straight = world->query->findStraightPath(start, end, world->polygons.data(), count,
                                                           world->straight.data(), nullptr, nullptr, &corners,
                                                           kMaxStraightPath);
  if (dtStatusFailed(straight) || corners == 0) return false;
  path.corners.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) path.corners.push_back(FromDetour(&world->straight[static_cast<std::size_t>(i) * 3]));
  path.status = reachedEndPolygon && endOnArea ? NavPathStatus::Complete : NavPathStatus::Partial;
  return true;
}

std::size_t Navigation2D::CrowdAgentCount() const {
  return static_cast<std::size_t>(
      std::count_if(agents.begin(), agents.end(), [](const NavAgent* agent) { return agent->crowdIndex >= 0; }));
}

void Navigation2D::Register(NavAgent& agent) {
  if (agent.registered) return;
  agent.registered = true;
  agents.push_back(&agent);
  Enter(agent);
}

void Navigation2D::Unregister(NavAgent& agent) {
  if (!agent.registered) return;
  agent.registered = false;
  Leave(agent);
  std::erase(agents, &agent);
}

void Navigation2D::Enter(NavAgent& agent) {
  agent.ForgetMotion();
  if (!world || agent.crowdIndex >= 0) return;
  SceneObject& object = agent.Object();
  const Vector3 at = object.Position();
  float start[3];
  if (world->Nearest(at.XY(), start) == 0) return;
  const dtCrowdAgentParams params = CrowdParams(agent, agent.definition, false, false);
  const int index = world->crowd->addAgent(start, &params);
  if (index < 0) {
    Log::Warning("The navigation crowd is full (" + std::to_string(definition.maxAgents) + " agents); '" +
                 object.Name() + "' does not move.");
    return;
  }
  agent.crowdIndex = index;
  agent.placedAt = FromDetour(start);
  object.SetPosition({agent.placedAt.x, agent.placedAt.y, at.z});
}

void Navigation2D::Leave(NavAgent& agent) {
  if (world && agent.crowdIndex >= 0) world->crowd->removeAgent(agent.crowdIndex);
  agent.crowdIndex = -1;
  agent.ForgetMotion();
}

bool Navigation2D::AnyAgentBusy() const {
  for (const NavAgent* agent : agents) {
    if (agent->crowdIndex < 0) continue;
    if (agent->pathPending || agent->arrived || (agent->hasPath && !agent->stopped)) return true;
    if (agent->velocity.x != 0.0f || agent->velocity.y != 0.0f) return true;
  }
  return false;
}

void Navigation2D::Step(float deltaTime) {
  if (agents.empty() || !world) {
    accumulated = 0.0;
    return;
  }
  for (NavAgent* agent : agents) {
    if (agent->crowdIndex >= 0) FollowObject(*agent);
  }
  if (!AnyAgentBusy()) {
    accumulated = 0.0;
    return;
  }
  const double stepTime = 1.0 / static_cast<double>(definition.stepRate);
  // Frame times are floats: a sum a hair short of a step still makes it.
  const double tolerance = stepTime * 1e-4;
  accumulated += static_cast<double>(std::max(deltaTime, 0.0f));
  // At most a second of steps in one frame; a longer stall is not made up.
  const int maxSteps = static_cast<int>(std::ceil(definition.stepRate));
  for (int done = 0; accumulated + tolerance >= stepTime; ++done) {
    if (done == maxSteps) {
      accumulated = 0.0;
      break;
    }
    accumulated -= stepTime;
    RunCrowdStep();
    if (!AnyAgentBusy()) {
      accumulated = 0.0;
      break;
    }
  }
}

void Navigation2D::FollowObject(NavAgent& agent) {
  SceneObject& object = agent.Object();
  const Vector2 at = object.Position().XY();
  if (Distance(at, agent.placedAt) <= kMovedDistance) return;
  // Moved by other code: the agent starts again from there, towards the same destination.
  const bool wasGoing = agent.hasPath || agent.pathPending;
  const bool stopped = agent.stopped;
  world->crowd->removeAgent(agent.crowdIndex);
  agent.crowdIndex = -1;
  agent.velocity = {};
  float start[3];
  if (world->Nearest(at, start) == 0) return;
  const dtCrowdAgentParams params = CrowdParams(agent, agent.definition, stopped, agent.avoiding);
  agent.crowdIndex = world->crowd->addAgent(start, &params);
  if (agent.crowdIndex < 0) return;
  agent.placedAt = FromDetour(start);
  object.SetPosition({agent.placedAt.x, agent.placedAt.y, object.Position().z});
  if (wasGoing && !agent.arrived) RequestMove(agent, agent.destination);
}

bool Navigation2D::RequestMove(NavAgent& agent, Vector2 destination) {
  float target[3];
  const dtPolyRef ref = world->Nearest(destination, target);
  if (ref == 0 || !world->crowd->requestMoveTarget(agent.crowdIndex, ref, target)) return false;
  agent.pathPending = true;
  agent.arrived = false;
  agent.pathEnd = FromDetour(target);
  agent.remainingStep = UINT64_MAX;
  return true;
}

void Navigation2D::ResetMove(NavAgent& agent) {
  if (world && agent.crowdIndex >= 0) world->crowd->resetMoveTarget(agent.crowdIndex);
}

void Navigation2D::UpdateParameters(NavAgent& agent) {
  if (!world || agent.crowdIndex < 0) return;
  const dtCrowdAgentParams params = CrowdParams(agent, agent.definition, agent.stopped, agent.avoiding);
  world->crowd->updateAgentParameters(agent.crowdIndex, &params);
}

float Navigation2D::RemainingOf(const NavAgent& agent) const {
  if (!world || agent.crowdIndex < 0) return 0.0f;
  const dtCrowdAgent* crowdAgent = world->crowd->getAgent(agent.crowdIndex);
  const Vector2 at = FromDetour(crowdAgent->npos);
  if (agent.arrived || crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) return Distance(at, agent.pathEnd);
  // The corners the crowd found for this step's steering (up to 4), then straight on to the end.
  float length = 0.0f;
  Vector2 from = at;
  for (int i = 0; i < crowdAgent->ncorners; ++i) {
    const Vector2 corner = FromDetour(&crowdAgent->cornerVerts[i * 3]);
    length += Distance(from, corner);
    from = corner;
  }
  const bool reachesEnd =
      crowdAgent->ncorners > 0 && (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (!reachesEnd) length += Distance(from, FromDetour(crowdAgent->corridor.getTarget()));
  return length;
}

void Navigation2D::ChooseAvoidance() {
  for (NavAgent* agent : agents) {
    if (agent->crowdIndex < 0) continue;
    const float range = CollisionRange(agent->definition.radius);
    bool near = false;
    for (const NavAgent* other : agents) {
      if (other == agent || other->crowdIndex < 0) continue;
      if (Distance(agent->placedAt, other->placedAt) <= range + other->definition.radius) {
        near = true;
        break;
      }
    }
    if (near == agent->avoiding) continue;
    agent->avoiding = near;
    UpdateParameters(*agent);
  }
}

void Navigation2D::RunCrowdStep() {
  const float stepTime = 1.0f / definition.stepRate;
  ChooseAvoidance();
  world->crowd->update(stepTime, nullptr);
  ++stepCount;
  for (NavAgent* agent : agents) {
    if (agent->crowdIndex < 0) continue;
    const dtCrowdAgent* crowdAgent = world->crowd->getAgent(agent->crowdIndex);
    SceneObject& object = agent->Object();
    agent->placedAt = FromDetour(crowdAgent->npos);
    agent->velocity = FromDetour(crowdAgent->vel);
    object.SetPosition({agent->placedAt.x, agent->placedAt.y, object.Position().z});
    agent->remainingStep = UINT64_MAX;
    switch (crowdAgent->targetState) {
      case DT_CROWDAGENT_TARGET_VALID:
        if (agent->pathPending) {
          agent->pathPending = false;
          agent->hasPath = true;
        }
        agent->pathEnd = FromDetour(crowdAgent->corridor.getTarget());
        agent->remaining = RemainingOf(*agent);
        agent->remainingStep = stepCount;
        if (!agent->stopped && agent->remaining <= std::max(agent->definition.stoppingDistance, kArrivalDistance)) {
          // Arrived: the agent brakes where it is and the path ends once it is at rest.
          agent->arrived = true;
          world->crowd->resetMoveTarget(agent->crowdIndex);
        }
        break;
      case DT_CROWDAGENT_TARGET_FAILED:
        agent->pathPending = false;
        agent->hasPath = false;
        world->crowd->resetMoveTarget(agent->crowdIndex);
        break;
      case DT_CROWDAGENT_TARGET_NONE:
        agent->pathPending = false;
        if (agent->arrived && agent->velocity.x == 0.0f && agent->velocity.y == 0.0f) {
          agent->arrived = false;
          agent->hasPath = false;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace redoubt
