#pragma once
// The ground the tanks and harvesters drive on: a square round the Redoubt, less the Redoubt
// itself, and the clearance the largest of them needs.

#include "core/DataAsset.h"

namespace redoubt {

class NavigationFieldData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  float halfSize = 6.0f;       // the walkable square runs from -halfSize to halfSize on both axes
  float redoubtRadius = 0.8f;  // no unit drives into the Redoubt
  float agentRadius = 0.25f;   // clearance kept from the Redoubt and the edge
  float stepRate = 30.0f;      // crowd steps a second
};

}  // namespace redoubt
