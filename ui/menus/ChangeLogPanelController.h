#pragma once
// The change-log window: one release's notes a page, opened on the newest. Previous turns to
// older notes, Next back to newer ones; each button takes no input where there is no page.

#include "platform/Component.h"

namespace redoubt {

class Button;
class ChangeLogData;
class Text;

class ChangeLogPanelController : public Component {
 public:
  struct Definition {
    const ChangeLogData* changeLogData = nullptr;
    Text* description = nullptr;
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
  };

  ChangeLogPanelController() = default;
  explicit ChangeLogPanelController(const Definition& definition)
      : changeLogData(definition.changeLogData),
        description(definition.description),
        previousButton(definition.previousButton),
        nextButton(definition.nextButton) {}

  // Shows the page last turned to (the newest at first) and opens the window (this component's
  // object is the window root).
  void OpenPanel();
  void PreviousPage();
  void NextPage();

  const ChangeLogData* changeLogData = nullptr;
  Text* description = nullptr;
  Button* previousButton = nullptr;
  Button* nextButton = nullptr;
  int currentPage = 0;

 private:
  int EntryCount() const;
  void ShowPage();
};

}  // namespace redoubt
