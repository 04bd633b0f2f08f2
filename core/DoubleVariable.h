#pragma once
// Currency amounts, experience and large totals (64-bit float).

#include "core/Variable.h"

namespace redoubt {

class DoubleVariable final : public Variable<double> {
 public:
  using Variable::Variable;
};

}  // namespace redoubt
