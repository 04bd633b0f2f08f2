#pragma once
// What unlocking a feature does: show or hide things, or switch a shared value.

namespace redoubt {

enum class FeatureUnlockType : int { UnlockFeature = 0, ChangeVariableValue = 1 };

}  // namespace redoubt
