#pragma once
// One kind of loot an attacker can drop: what it looks like, how often it drops, which currency
// it pays into and what is raised once it has paid. The battle reads these fields; the economy
// only needs the item's identity, its currency and whether it stacks, so the kind sits below
// both and only names what it points at.

#include <string>

#include "core/DataAsset.h"
#include "core/Event.h"
#include "platform/Sprite.h"

namespace redoubt {

class CurrencyData;
class FeatureUnlockData;
class SceneObject;
class SoundData;

class ItemData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // "Money" selects the money rules; a description containing "Resource" counts as research
  // materials in the statistics.
  std::string description;
  float dropChance = 0.0f;  // percent, 0 to 100, per drop roll
  bool isStackable = false;
  Sprite sprite;
  const SceneObject* itemTemplate = nullptr;
  CurrencyData* value = nullptr;  // none: the item pays nothing
  SoundData* pickupSoundData = nullptr;
  FeatureUnlockData* unlockCondition = nullptr;  // the item drops only while this is unlocked
  Event eventToTrigger = Event::None;            // raised with the currency once it has paid
};

}  // namespace redoubt
