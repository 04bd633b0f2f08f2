/*
 * Registers the core module's kinds and offers two helpers for reading values that other assets
 * contain. RegisterCoreContentKinds has to run before a store loads content of these kinds. The
 * functions it hands over run later, during the load: first the one that reads fields, then, for
 * variables, the one that resets the runtime value. The helpers report problems through the reader
 * they are given, so a bad value refuses the whole set.
 */
#include "core/content/CoreContentKinds.h"

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/ExperienceToReachNextLevel.h"
#include "core/FeatureUnlockBase.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/LevelUpMaxHealthIncrease.h"
#include "core/LevelUpMoneyReward.h"
#include "core/PanelListData.h"
#include "core/RedoubtMaxHealthValueModifier.h"
#include "core/StartingMoneyValueModifier.h"

namespace redoubt {
namespace {

// The variable kinds differ only in their type and in the getter for InitialValue. That getter
// comes in as a pointer to a member function and is called on the reader of each asset.
template <class TVariable, class Read>
void RegisterVariable(ContentRegistry& registry, std::string kindName, Read read) {
  registry.Register<TVariable>(
      std::move(kindName), [read](TVariable& variable, ContentReader& reader) {
        // Only the authored value is set here. The runtime value follows in the second function,
        // once the whole set has been read.
        variable.InitialValue = (reader.*read)("InitialValue");
      },
      [](TVariable& variable) { variable.ResetRuntimeValue(); });
}

}  // namespace

void RegisterCoreContentKinds(ContentRegistry& registry) {
  // These are base types that get no kind of their own here, so without a description a message
  // about a wrong reference could only say "the kind this field needs".
  registry.DescribeType<DataAsset>("an asset");
  registry.DescribeType<VariableBase>("a shared value");
  registry.DescribeType<IntInputFormula>("a formula with int input");
  registry.DescribeType<FloatInputFormula>("a formula with float input");
  registry.DescribeType<DoubleInputFormula>("a formula with double input");
  registry.DescribeType<FeatureUnlockBase>("a feature");

  using IntRead = std::int32_t (ContentReader::*)(std::string_view);
  using FloatRead = float (ContentReader::*)(std::string_view);
  using DoubleRead = double (ContentReader::*)(std::string_view);
  using BoolRead = bool (ContentReader::*)(std::string_view);
  // Each getter is overloaded, so the cast is needed to pick one. It picks the version without a
  // fallback, which makes InitialValue a required field.
  RegisterVariable<IntVariable>(registry, "IntVariable", static_cast<IntRead>(&ContentReader::GetInt));
  RegisterVariable<FloatVariable>(registry, "FloatVariable", static_cast<FloatRead>(&ContentReader::GetFloat));
  RegisterVariable<DoubleVariable>(registry, "DoubleVariable", static_cast<DoubleRead>(&ContentReader::GetDouble));
  RegisterVariable<BoolVariable>(registry, "BoolVariable", static_cast<BoolRead>(&ContentReader::GetBool));

  // Registered without a read function, so an asset of this kind may hold only its "kind" and
  // "name".
  registry.Register<ExperienceToReachNextLevel>("ExperienceToReachNextLevel");
  registry.Register<LevelUpMaxHealthIncrease>(
      "LevelUpMaxHealthIncrease", [](LevelUpMaxHealthIncrease& formula, ContentReader& reader) {
        formula.maxHealthIncreaseOnLevelUp = reader.GetInt("maxHealthIncreaseOnLevelUp", 1);
      });
  registry.Register<LevelUpMoneyReward>("LevelUpMoneyReward", [](LevelUpMoneyReward& formula, ContentReader& reader) {
    formula.rewardMoneyModifier = reader.GetRef<FloatVariable>("rewardMoneyModifier");
  });
  registry.Register<RedoubtMaxHealthValueModifier>("RedoubtMaxHealthValueModifier");
  registry.Register<StartingMoneyValueModifier>("StartingMoneyValueModifier");

  registry.Register<PanelListData>("PanelListData", [](PanelListData& panel, ContentReader& reader) {
    // Asking for DataAsset accepts assets of any kind, even mixed in one list. An absent field
    // gives an empty list.
    panel.listData = reader.GetOptionalRefList<DataAsset>("listData");
  });
}

Event ReadEvent(ContentReader& reader, std::string_view field) {
  // An absent event is allowed and means None; only a written one has to match.
  if (!reader.Has(field)) return Event::None;
  const std::string written = reader.GetString(field);
  std::vector<std::string> names;
  for (int number = 0; number < static_cast<int>(kEventCount); ++number) {
    Event event = Event::None;
    // Numbers that stand for no event are skipped. The names passed over are collected, so when
    // nothing matches the list is complete for the suggestion.
    if (!EventFromNumber(number, event)) continue;
    if (written == EventName(event)) return event;
    names.emplace_back(EventName(event));
  }
  // Fail only records the problem, so a value must still be returned for the caller to go on with
  // its other fields.
  reader.Fail(field, "\"" + written + "\" is not an event" + SuggestName(written, names));
  return Event::None;
}

StatModifier ReadStatModifier(ContentReader& reader) {
  StatModifier modifier;
  // The quoted names are the spelling that content files must use, so changing one refuses every
  // file written with the old one. Both enum fields are required.
  modifier.operationType = reader.GetEnum<OperationType>("operationType", {{"Add", OperationType::Add},
                                                                           {"Substract", OperationType::Substract},
                                                                           {"Multiply", OperationType::Multiply},
                                                                           {"UseFormula", OperationType::UseFormula}});
  modifier.modifierType = reader.GetEnum<ModifierType>(
      "modifierType", {{"Constant", ModifierType::Constant},
                       {"Percentage", ModifierType::Percentage},
                       {"PercentageOfValue", ModifierType::PercentageOfValue}});
  // The number and the three formulas are optional and independent of each other. Left out, they
  // become 0 and null pointers.
  modifier.valueModifier = reader.GetFloat("valueModifier", 0.0f);
  // Each field asks for its own base type, so a formula that takes only float input is refused
  // here with a message asking for "a formula with int input".
  modifier.valueModifierFormulaInt = reader.GetOptionalRef<IntInputFormula>("valueModifierFormulaInt");
  modifier.valueModifierFormulaFloat = reader.GetOptionalRef<FloatInputFormula>("valueModifierFormulaFloat");
  modifier.valueModifierFormulaDouble = reader.GetOptionalRef<DoubleInputFormula>("valueModifierFormulaDouble");
  return modifier;
}

}  // namespace redoubt
