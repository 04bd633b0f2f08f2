#pragma once
// A line the game writes when a new game starts.

#include <string>

#include "core/DataAsset.h"

namespace redoubt {

class GreetingData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string text;
};

}  // namespace redoubt
