#pragma once
// The interface's side of the window protocol for the modules below it (IWindows).

#include "core/interfaces/IWindows.h"

namespace redoubt {

class Windows final : public IWindows {
 public:
  void MakeWindow(SceneObject& content, bool pauseGame, bool removeOtherQueuedPanels) override;
  void Close(SceneObject& content) override;
  void SetBackAction(SceneObject& content, std::function<void()> action) override;
};

}  // namespace redoubt
