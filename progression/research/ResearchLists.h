#pragma once
// Walks every research item of every group of every list, in order.

#include <vector>

#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchListData.h"

namespace redoubt {

template <class Visit>
void ForEachResearch(const std::vector<ResearchListData*>& lists, Visit&& visit) {
  for (const ResearchListData* list : lists) {
    if (!list) continue;
    for (const ResearchGroupData* group : list->researchGroups) {
      if (!group) continue;
      for (ResearchData* item : group->research) {
        if (item) visit(*item);
      }
    }
  }
}

}  // namespace redoubt
