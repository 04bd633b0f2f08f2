#pragma once
// A shared named value: many components hold the same asset and read or write its RuntimeValue.
// A run always starts from the authored InitialValue; run-time changes never reach the authored
// asset (the content store resets RuntimeValue once every asset is read).

#include "core/DataAsset.h"

namespace redoubt {

// Lets code hold "a shared value of any kind" (feature switches, the content store).
class VariableBase : public DataAsset {
 public:
  using DataAsset::DataAsset;
  // RuntimeValue = InitialValue.
  virtual void ResetRuntimeValue() = 0;
};

template <class T>
class Variable : public VariableBase {
 public:
  using ValueType = T;
  using VariableBase::VariableBase;

  void ResetRuntimeValue() override { RuntimeValue = InitialValue; }

  T InitialValue{};
  T RuntimeValue{};
};

}  // namespace redoubt
