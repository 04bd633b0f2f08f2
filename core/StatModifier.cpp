/*
 * Computes an upgraded value: Modify asks GetModifier for m, then applies it by operation, leaving
 * the value alone for an unknown type.
 */
#include "core/StatModifier.h"

namespace redoubt {

double StatModifier::GetModifier(double value) const {
  if (valueModifierFormulaDouble) return valueModifierFormulaDouble->GetResult(value);
  return static_cast<double>(valueModifier);
}

double StatModifier::Modify(double value) const {
  const double m = GetModifier(value);
  // Percentage shares the Constant path and uses m as it is; only PercentageOfValue scales. With m
  // 20 and value 50, Add gives 60, Substract and Multiply 40.
  const bool ofValue = modifierType == redoubt::ModifierType::PercentageOfValue;
  if (!ofValue && modifierType != redoubt::ModifierType::Constant &&
      modifierType != redoubt::ModifierType::Percentage) {
    return value;
  }
  switch (operationType) {
    case redoubt::OperationType::Add:
      return ofValue ? m / 100.0 * value + value : m + value;
    case redoubt::OperationType::Substract:
      return ofValue ? value + (m / -100.0) * value : value - m;
    case redoubt::OperationType::Multiply:
      return ofValue ? (m / -100.0 + 1.0) * value : m * value;
    case redoubt::OperationType::UseFormula:
      return m;
  }
  return value;
}

}  // namespace redoubt
