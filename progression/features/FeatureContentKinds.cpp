/*
 * Tells the content registry how to fill the feature assets and their unlock conditions from named
 * content fields. The three condition kinds go through one template, ReadCondition, and differ
 * only in number type, reader function and the member that holds the second shared value. A
 * feature then refers to its condition by the base type, so each of the three kinds fits. Features
 * also get a reset step for their run-time flags, which are not read from the content.
 */
#include "progression/features/FeatureContentKinds.h"

#include <string>

#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/content/ContentReader.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/features/UnlockConditionDouble.h"
#include "progression/features/UnlockConditionFloat.h"
#include "progression/features/UnlockConditionInt.h"

namespace redoubt {
namespace {

// The two member pointers let one body serve three unrelated field names: read is the getter that
// yields TValue, and second is the member that receives the optional variable. A new numeric
// condition needs the same unlockVariable and unlockValue members to fit.
template <class TCondition, class TVariable, class TValue>
void ReadCondition(TCondition& condition, ContentReader& reader, TValue (ContentReader::*read)(std::string_view),
                   TVariable* TCondition::*second, const char* secondField) {
  condition.unlockVariable = reader.GetRef<TVariable>("unlockVariable");
  condition.unlockValue = (reader.*read)("unlockValue");
  condition.*second = reader.GetOptionalRef<TVariable>(secondField);
  // The cast gives -1 in the condition's own number type, where it is exact, so == is enough for
  // float and double too. An unlockValue of 5 passes with no second variable, -1 with none fails,
  // and -1.5 counts as an ordinary value.
  if (condition.unlockValue == static_cast<TValue>(-1) && !(condition.*second)) {
    reader.Fail(secondField, "is needed: unlockValue -1 compares with this shared value");
  }
}

}  // namespace

void RegisterFeatureContentKinds(ContentRegistry& registry) {
  registry.DescribeType<UnlockCondition>("an unlock condition");

  using IntRead = std::int32_t (ContentReader::*)(std::string_view);
  using FloatRead = float (ContentReader::*)(std::string_view);
  using DoubleRead = double (ContentReader::*)(std::string_view);
  // The cast fixes the getter's signature, from which ReadCondition deduces TValue; it must match
  // the type of the condition's unlockValue.
  registry.Register<UnlockConditionInt>("UnlockConditionInt", [](UnlockConditionInt& c, ContentReader& r) {
    ReadCondition(c, r, static_cast<IntRead>(&ContentReader::GetInt), &UnlockConditionInt::unlockIntVariable,
                  "unlockIntVariable");
  });
  registry.Register<UnlockConditionFloat>("UnlockConditionFloat", [](UnlockConditionFloat& c, ContentReader& r) {
    ReadCondition(c, r, static_cast<FloatRead>(&ContentReader::GetFloat), &UnlockConditionFloat::unlockFloatVariable,
                  "unlockFloatVariable");
  });
  registry.Register<UnlockConditionDouble>("UnlockConditionDouble", [](UnlockConditionDouble& c, ContentReader& r) {
    ReadCondition(c, r, static_cast<DoubleRead>(&ContentReader::GetDouble),
                  &UnlockConditionDouble::unlockDoubleVariable, "unlockDoubleVariable");
  });

  registry.Register<FeatureUnlockData>(
      "FeatureUnlockData",
      [](FeatureUnlockData& feature, ContentReader& reader) {
        feature.unlockType = reader.GetEnum<FeatureUnlockType>(
            "unlockType",
            {{"UnlockFeature", FeatureUnlockType::UnlockFeature},
             {"ChangeVariableValue", FeatureUnlockType::ChangeVariableValue}},
            FeatureUnlockType::UnlockFeature);
        feature.unlockCondition = reader.GetRef<UnlockCondition>("unlockCondition");
        feature.showUnlockPanel = reader.GetBool("showUnlockPanel", false);
        feature.description = reader.GetString("description", "");
      },
      // Every run starts locked and unseen; the save file and the conditions fill the flags in.
      [](FeatureUnlockData& feature) {
        // Goes further than Lock(), which keeps hasBeenUnlockedPreviously across a prestige reset.
        feature.unlocked = false;
        feature.hasBeenUnlockedPreviously = false;
        feature.newIconVisible = false;
      });

  registry.Register<FeatureUnlockListData>("FeatureUnlockListData", [](FeatureUnlockListData& list, ContentReader& reader) {
    list.assetPaths = reader.GetStringList("assetPaths", {});
    list.unlockableFeatures = reader.GetOptionalRefList<FeatureUnlockData>("unlockableFeatures");
  });
}

}  // namespace redoubt
