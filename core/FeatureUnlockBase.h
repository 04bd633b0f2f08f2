#pragma once
// What the core needs to know of a lockable feature. The feature asset itself (its condition and
// flags) belongs to the progression code, which derives it from this class; core components such
// as ChangeVariableValueController compare features through it.

#include "core/DataAsset.h"
#include "core/FeatureUnlockType.h"

namespace redoubt {

class FeatureUnlockBase : public DataAsset {
 public:
  using DataAsset::DataAsset;
  virtual FeatureUnlockType UnlockType() const = 0;
};

}  // namespace redoubt
