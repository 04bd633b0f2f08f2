/*
 * Copies a research's state into a shared flag, clearing it again at level 0.
 */
#include "battle/weapons/units/ResearchSwitch.h"

#include "core/BoolVariable.h"
#include "progression/research/ResearchData.h"

namespace redoubt {

void ResearchSwitch::Refresh() {
  if (research && installed) installed->RuntimeValue = research->Level >= 1;
}

}  // namespace redoubt
