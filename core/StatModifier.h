#pragma once
// How an upgrade, a purchase or a research step changes a number. A plain record stored inside
// those assets; its formulas are shared assets it only points at.

#include "core/FormulaData.h"

namespace redoubt {

enum class OperationType : int { Add = 0, Substract = 1, Multiply = 2, UseFormula = 3 };
enum class ModifierType : int { Constant = 0, Percentage = 1, PercentageOfValue = 2 };

class StatModifier {
 public:
  redoubt::OperationType OperationType() const { return operationType; }
  void SetOperationType(redoubt::OperationType value) { operationType = value; }
  redoubt::ModifierType ModifierType() const { return modifierType; }
  void SetModifierType(redoubt::ModifierType value) { modifierType = value; }

  // The modifier m: the double-input formula's result for value when one is set (the constant
  // is then ignored), else valueModifier. Pass 0 to learn only the modifier's size.
  double GetModifier(double value) const;
  // value changed by m according to the operation and modifier types; an unknown combination
  // leaves value unchanged.
  double Modify(double value) const;

  redoubt::OperationType operationType = redoubt::OperationType::Add;
  redoubt::ModifierType modifierType = redoubt::ModifierType::Constant;
  float valueModifier = 0.0f;
  // Carried for the assets that author them; GetModifier reads only the double-input formula.
  const IntInputFormula* valueModifierFormulaInt = nullptr;
  const FloatInputFormula* valueModifierFormulaFloat = nullptr;
  const DoubleInputFormula* valueModifierFormulaDouble = nullptr;
};

}  // namespace redoubt
