#pragma once
// The game's release notes as the change-log window shows them: one entry a page, newest first.

#include <string>
#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class ChangeLogData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::vector<std::string> changeLogEntries;
};

}  // namespace redoubt
