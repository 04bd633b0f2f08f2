#pragma once
// Rates, ranges and percentages (32-bit float).

#include "core/Variable.h"

namespace redoubt {

class FloatVariable final : public Variable<float> {
 public:
  using Variable::Variable;
};

}  // namespace redoubt
