/*
 * Pages through the release notes, with index 0 as the newest, so Previous raises the index and
 * Next lowers it. The page is kept between openings, and each button is enabled only while its
 * direction has a page.
 */
#include "ui/menus/ChangeLogPanelController.h"

#include "core/EventManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/menus/ChangeLogData.h"

namespace redoubt {

int ChangeLogPanelController::EntryCount() const {
  return changeLogData ? static_cast<int>(changeLogData->changeLogEntries.size()) : 0;
}

void ChangeLogPanelController::ShowPage() {
  if (!description) return;
  // Missing data counts as zero entries, so this test also guards the access below.
  if (currentPage < 0 || currentPage >= EntryCount()) {
    description->SetText("");
    return;
  }
  description->SetText(changeLogData->changeLogEntries[static_cast<std::size_t>(currentPage)]);
}

void ChangeLogPanelController::OpenPanel() {
  ShowPage();
  if (nextButton) nextButton->SetInteractable(currentPage > 0);
  // With three entries, page 1 allows going older (2 < 3), but page 2 does not (3 < 3).
  if (previousButton) previousButton->SetInteractable(currentPage + 1 < EntryCount());
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{&Object()}));
}

void ChangeLogPanelController::PreviousPage() {
  if (currentPage + 1 < EntryCount()) {
    ++currentPage;
    ShowPage();
  }
  if (currentPage > 0 && nextButton) nextButton->SetInteractable(true);
  if (currentPage + 1 >= EntryCount() && previousButton) previousButton->SetInteractable(false);
}

void ChangeLogPanelController::NextPage() {
  if (currentPage - 1 >= 0) {
    --currentPage;
    ShowPage();
  }
  if (currentPage < EntryCount() && previousButton) previousButton->SetInteractable(currentPage + 1 < EntryCount());
  if (currentPage == 0 && nextButton) nextButton->SetInteractable(false);
}

}  // namespace redoubt
