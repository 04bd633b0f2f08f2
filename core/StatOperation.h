#pragma once
// How a statistic change applies: added to the running value or replacing it.

namespace redoubt {

enum class StatOperation : int { Add = 0, Set = 1 };

}  // namespace redoubt
