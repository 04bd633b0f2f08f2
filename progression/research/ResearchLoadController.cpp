/*
 * Copies the save record's research entries into the ResearchData items when OnLoadGame arrives.
 * Each entry is matched to an item by name, its level and queue are brought into the item's range,
 * and its start time is parsed back. Items without an entry are left as they are. Once the entries
 * are applied, the callbacks in researchDataLoadedDelegate run, so they see the restored levels.
 */
#include "progression/research/ResearchLoadController.h"

#include <climits>

#include <string>

#include "core/EventParam.h"
#include "platform/Log.h"
#include "progression/research/ResearchLists.h"
#include "core/DateTimeText.h"
#include "records/SaveData.h"
#include "records/SaveRange.h"

namespace redoubt {

void ResearchLoadController::OnCreated() {
  subscriptions.Listen<&ResearchLoadController::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void ResearchLoadController::OnEnabled() { subscriptions.StartListening(); }

void ResearchLoadController::OnDisabled() { subscriptions.StopListening(); }

void ResearchLoadController::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Research not loaded: OnLoadGame carried no save record.");
    return;
  }
  if (saveData->research) {
    for (std::size_t index = 0; index < saveData->research->size(); ++index) {
      const ResearchSaveData& entry = (*saveData->research)[index];
      ResearchData* found = nullptr;
      // The walk cannot stop early, so the check on found keeps the first item of that name. An
      // entry that matches nothing is skipped.
      ForEachResearch(researchLists, [&](ResearchData& item) {
        if (!found && item.Name() == entry.name) found = &item;
      });
      if (!found) continue;
      ResearchData& item = *found;
      int level = HeldInRange(entry.level, 0, INT_MAX, "research[" + std::to_string(index) + "].level");
      if (level > item.HighestLevel()) {
        Log::Warning("Research " + entry.name + ": saved level " + std::to_string(level) +
                     " is above the highest level " + std::to_string(item.HighestLevel()) + "; loaded as " +
                     std::to_string(item.HighestLevel()) + ".");
        level = item.HighestLevel();
      }
      item.SetLevel(level);
      // The queue may not reach past the highest level: with 8 of 10 levels loaded, a saved queue
      // of 5 becomes 2, and a negative one becomes 0.
      const int left = item.HighestLevel() - item.Level;
      const int queued = entry.numResearchQueued < 0 ? 0 : (entry.numResearchQueued > left ? left : entry.numResearchQueued);
      // The flag and the count are kept in step: an empty queue clears the flag, and a cleared
      // flag empties the queue.
      item.researchInProgress = entry.researchInProgress && queued > 0;
      item.numResearchQueued = item.researchInProgress ? queued : 0;
      item.elapsedResearchDuration = 0.0f;
      std::optional<DateTime> start;
      if (entry.researchStart) start = ParseDateTimeText(*entry.researchStart);
      if (start) {
        item.researchStart = *start;
      } else if (item.researchInProgress) {
        // The levels were paid for: a start that cannot be read restarts the wait rather than
        // losing the research.
        Log::Warning("Research " + entry.name + ": the start time \"" + entry.researchStart.value_or("") +
                     "\" cannot be read; the research starts again now.");
        item.researchStart = clock ? clock->Now() : ResearchData::ZeroDate();
      } else {
        item.researchStart = ResearchData::ZeroDate();
      }
    }
  }
  // This also runs when the record has no research section, but not when the record itself is
  // absent, as that returned above.
  for (const auto& loaded : researchDataLoadedDelegate) {
    if (loaded) loaded();
  }
}

}  // namespace redoubt
