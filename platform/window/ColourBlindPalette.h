#pragma once
// The colour-blind palette: the battlefield's colours moved onto a set that stays apart with
// any of the three common colour deficiencies (red-blind, green-blind, blue-blind), chosen from
// the colours that carry meaning on the field: the health bar (yellow when full, vermilion
// when low, not green against red), the shield bar (blue), the attacker kinds (bluish green,
// pale sky blue, reddish purple, blue, vermilion, near white) and the loot (yellow coins, pale
// violet crystals). Greys, white and black are kept; colours between the named ones move by the
// nearest two named ones' shifts, so a bar's gradient moves smoothly, and a darker copy of a
// named colour (a boss) moves to a darker copy of its new one. Alpha is kept.

#include "platform/Color.h"

namespace redoubt {

Color ColourBlindSafe(Color color);

}  // namespace redoubt
