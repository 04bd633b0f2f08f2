#pragma once
// The bomber's flight round the Redoubt.
// (Placeholder: the bomber's own work fills this in; the spawner relies on the placement below.)

#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class BomberMovementController : public Component {
 public:
  // Placement after loading: picks a waypoint of the loop at random, makes it the destination and
  // returns it; the spawner puts the bomber there.
  Vector3 SetPositionAndReturnNextDestination();

  int destinationIndex = 0;
  Vector3 destination{};
};

}  // namespace redoubt
