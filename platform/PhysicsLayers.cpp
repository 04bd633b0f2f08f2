/*
 * Keeps up to 32 layer names and a bit matrix of which layers meet. Names are resolved to indices
 * by a linear search, and masks are built from those indices. Setters check indices before
 * touching the arrays and log what they refuse.
 */
#include "platform/PhysicsLayers.h"

#include "platform/Log.h"

namespace redoubt {

PhysicsLayers::PhysicsLayers() {
  meets.fill(AllLayers);
  names[Default] = "Default";
  names[Friendly] = "Friendly";
  names[Enemy] = "Enemy";
  names[UI] = "UI";
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so without this an empty name would match the first of them,
  // layer 4 at the start.
  if (name.empty()) return -1;
  for (int layer = 0; layer < Count; ++layer) {
    if (names[static_cast<std::size_t>(layer)] == name) return layer;
  }
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  static const std::string none;
  return IsValid(layer) ? names[static_cast<std::size_t>(layer)] : none;
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
  if (!IsValid(layer)) {
    Log::Warning("Cannot name physics layer " + std::to_string(layer) + ": layers are 0 to 31.");
    return false;
  }
  // An empty name finds no layer here, so several layers can have their names cleared.
  const int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Warning("Cannot name physics layer " + std::to_string(layer) + " '" + name + "': layer " +
                 std::to_string(existing) + " already has that name.");
    return false;
  }
  names[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
  if (!IsValid(a) || !IsValid(b)) {
    Log::Warning("Cannot set the collision of physics layers " + std::to_string(a) + " and " + std::to_string(b) +
                 ": layers are 0 to 31.");
    return;
  }
  // Both rows change together because GetLayerCollision reads only row a. For layers 1 and 2, row
  // 1 changes bit 2 (0x4) and row 2 changes bit 1 (0x2).
  auto& rowA = meets[static_cast<std::size_t>(a)];
  auto& rowB = meets[static_cast<std::size_t>(b)];
  if (collide) {
    rowA |= MaskOf(b);
    rowB |= MaskOf(a);
  } else {
    rowA &= ~MaskOf(b);
    rowB &= ~MaskOf(a);
  }
}

bool PhysicsLayers::GetLayerCollision(int a, int b) const {
  return IsValid(a) && IsValid(b) && (meets[static_cast<std::size_t>(a)] & MaskOf(b)) != 0u;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> layerNames) const {
  LayerMask mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("There is no physics layer named '" + std::string(name) + "'; it is left out of the mask.");
      continue;
    }
    mask |= MaskOf(layer);
  }
  return mask;
}

}  // namespace redoubt
