#pragma once
// A formula asset: computes a number from a level or a current value. The one-input kinds the
// game uses take an int, a float or a double and return a double; a two-input form exists for
// formulas that need it. Every concrete formula overrides GetResult.

#include <cstdint>
#include <string>

#include "core/DataAsset.h"
#include "platform/Log.h"

namespace redoubt {

template <class TResult, class... TInputs>
class FormulaData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // The base has no result of its own: the call is logged as an error and gives 0.
  virtual TResult GetResult(TInputs... inputs) const {
    ((void)inputs, ...);
    Log::Error("Formula \"" + Name() + "\" has no result of its own (key not found).");
    return TResult{};
  }
};

using IntInputFormula = FormulaData<double, std::int32_t>;
using FloatInputFormula = FormulaData<double, float>;
using DoubleInputFormula = FormulaData<double, double>;

}  // namespace redoubt
