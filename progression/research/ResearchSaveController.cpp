/*
 * Writes the state of the research items into the save record when OnSaveGame arrives. It walks
 * the same lists as the loader and stores the level, running flag, queue and start time under the
 * item's name, the key by which loading finds the item again.
 */
#include "progression/research/ResearchSaveController.h"

#include "core/EventParam.h"
#include "platform/Log.h"
#include "progression/research/ResearchLists.h"
#include "core/DateTimeText.h"
#include "records/SaveData.h"
#include "records/SaveSection.h"

namespace redoubt {

void ResearchSaveController::OnCreated() {
  subscriptions.Listen<&ResearchSaveController::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
}

void ResearchSaveController::OnEnabled() { subscriptions.StartListening(); }

void ResearchSaveController::OnDisabled() { subscriptions.StopListening(); }

void ResearchSaveController::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("Research not saved: OnSaveGame carried no save record.");
    return;
  }
  // Read once before the walk, so all items that never ran get the same offset: 120 when the clock
  // is two hours ahead of UTC, 0 without a clock.
  const int localOffset = clock ? clock->Now().utcOffsetMinutes : 0;
  std::vector<ResearchSaveData>& saved = OpenSaveSection(saveData->research);
  ForEachResearch(researchLists, [&](ResearchData& item) {
    SaveSectionEntry(saved, item.Name(), [&](ResearchSaveData& entry) {
      entry.level = item.Level;
      entry.researchInProgress = item.researchInProgress;
      entry.numResearchQueued = item.numResearchQueued;
      // Research that never ran keeps the zero date, shown in the local offset.
      entry.researchStart = item.researchStart == ResearchData::ZeroDate()
                                ? FormatDateTimeText(DateTime::FromLocal({1, 1, 1, 0, 0, 0, 0}, localOffset))
                                : FormatDateTimeText(item.researchStart);
    });
  });
}

}  // namespace redoubt
