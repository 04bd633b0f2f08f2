#pragma once
// The welcome a new game opens with: a title and a short text on how the game is played.

#include <string>

#include "core/DataAsset.h"

namespace redoubt {

class IntroData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string title;
  std::string description;
};

}  // namespace redoubt
