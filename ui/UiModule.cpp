#include "ui/UiModule.h"

namespace redoubt {

std::string_view UiModule::Name() const { return "ui"; }

}  // namespace redoubt
