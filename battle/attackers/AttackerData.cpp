/*
 * Works out what a kill pays from authored base numbers and shared modifiers. The modifiers are
 * read on each call, so a change to one shows in the next result, and a missing modifier counts as
 * zero.
 */
#include "battle/attackers/AttackerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"

namespace redoubt {

double AttackerData::MoneyDrop() const {
  const double modifier = moneyDroppedModifier ? static_cast<double>(moneyDroppedModifier->RuntimeValue) : 0.0;
  const double m = moneyDrop + modifier;
  const double global = globalMoneyDroppedModifier ? globalMoneyDroppedModifier->RuntimeValue : 0.0;
  // With moneyDrop 10, a modifier of 5 and a global 20, m is 15 and the result is 15 + 3 = 18.
  return m + global * m / 100.0;
}

int AttackerData::ResearchResourceDrop() const {
  // In 64 bits and held in the int range: a tier modifier near the end of it must not wrap.
  const std::int64_t sum = std::int64_t{researchResourceDrop} +
                           (researchResourcesDroppedModifier ? researchResourcesDroppedModifier->RuntimeValue : 0);
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double AttackerData::ExperiencePerKill() const {
  const float base = static_cast<float>(experiencePerKill);
  const float modifier = experienceModifier ? experienceModifier->RuntimeValue : 0.0f;
  // The two percentages compound: base 10 with modifier 50 gives 15, and a global 10 then makes it
  // 16.5, not 16.
  const float x = modifier * base / 100.0f + base;
  const double widened = static_cast<double>(x);
  const double global = globalExperienceAwardedModifier ? globalExperienceAwardedModifier->RuntimeValue : 0.0;
  return widened + global * widened / 100.0;
}

}  // namespace redoubt
