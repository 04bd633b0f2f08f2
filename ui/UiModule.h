#pragma once
// The interface's module. The window protocol, the bottom menu and the floating texts are not
// built yet; their objects will join the interface stage here, under the scene's "UI" object
// beside the other modules' panels.

#include "core/module/GameModule.h"

namespace redoubt {

class UiModule final : public GameModule {
 public:
  std::string_view Name() const override;
};

}  // namespace redoubt
