#pragma once
// A shared flag.

#include "core/Variable.h"

namespace redoubt {

class BoolVariable final : public Variable<bool> {
 public:
  using Variable::Variable;
};

}  // namespace redoubt
