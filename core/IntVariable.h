#pragma once
// Counters, levels, wave numbers and capacities (32-bit signed).

#include <cstdint>

#include "core/Variable.h"

namespace redoubt {

class IntVariable final : public Variable<std::int32_t> {
 public:
  using Variable::Variable;
};

}  // namespace redoubt
