/*
 * Widens a statistic's counter to double by trying the three supported types in turn; a null
 * counter fails every cast and so falls through to 0.
 */
#include "progression/statistics/StatisticsData.h"

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"

namespace redoubt {

double StatisticsData::CurrentValue() const {
  if (const auto* doubleStat = dynamic_cast<const DoubleVariable*>(stat)) return doubleStat->RuntimeValue;
  if (const auto* floatStat = dynamic_cast<const FloatVariable*>(stat)) return floatStat->RuntimeValue;
  if (const auto* intStat = dynamic_cast<const IntVariable*>(stat)) return intStat->RuntimeValue;
  return 0.0;
}

}  // namespace redoubt
