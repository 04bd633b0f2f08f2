#pragma once
// How an attacker kind moves towards its target. Each attacker gets a fresh instance of its
// kind's variant with the variant's defaults (NewInstance); authored settings are never used.

#include <memory>

#include "core/DataAsset.h"

namespace redoubt {

class SceneObject;

class MovementBehaviorData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // speed in world units per second; deltaTime is the frame's scaled time.
  virtual void SeekTarget(SceneObject& seeker, SceneObject* target, float speed, float deltaTime) = 0;
  virtual std::unique_ptr<MovementBehaviorData> NewInstance() const = 0;
  // Puts existing back to the variant's defaults when it is of the same variant; false when not.
  virtual bool ResetInto(MovementBehaviorData& existing) const { (void)existing; return false; }
};

}  // namespace redoubt
