#pragma once
// The skills the skill bar offers, in bar order.

#include <vector>

#include "core/DataAsset.h"

namespace redoubt {

class SkillData;

class SkillListData : public DataAsset {
 public:
  std::vector<SkillData*> skills;
};

}  // namespace redoubt
