#pragma once
// How this build reaches its advertisement service: the game identifiers per mobile platform,
// whether the service runs in test mode, and how long the local stand-in's advertisement plays.

#include <string>

#include "core/DataAsset.h"

namespace redoubt {

class AdServiceData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string androidGameId;
  std::string iOSGameId;
  bool testMode = true;
  float watchSeconds = 3.0f;
};

}  // namespace redoubt
