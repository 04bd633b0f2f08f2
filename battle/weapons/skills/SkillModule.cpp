/*
 * Registers the content readers for the two skill types and their list, then builds the scene
 * objects that use them. Both build stages take the skills from the SkillListData assets in the
 * content: the Managers stage hands the lists to one SkillManager, the Interface stage makes a
 * button per non-null list entry. A button's fill, label and click are wired to its
 * SkillButtonController, while its visibility belongs to a FeatureUnlockController on the bar. The
 * content must be loaded before Build, since the lists are read there.
 */
#include "battle/weapons/skills/SkillModule.h"

#include "battle/weapons/skills/GoldRushSkillData.h"
#include "battle/weapons/skills/OverloadSkillData.h"
#include "battle/weapons/skills/SkillBarController.h"
#include "battle/weapons/skills/SkillButtonController.h"
#include "battle/weapons/skills/SkillListData.h"
#include "battle/weapons/skills/SkillManager.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockController.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

namespace {

// The fields common to both skill types; each type's reader adds its own two afterwards. timesUsed
// is optional, and the colours pass the skill's present values as fallbacks, which on a new skill
// are the header's defaults.
void ReadSkill(SkillData& skill, ContentReader& reader) {
  skill.skillName = reader.GetString("skillName");
  skill.duration = reader.GetRef<FloatVariable>("duration");
  skill.cooldown = reader.GetRef<FloatVariable>("cooldown");
  skill.featureUnlockData = reader.GetRef<FeatureUnlockData>("featureUnlockData");
  skill.timesUsed = reader.GetOptionalRef<DoubleVariable>("timesUsed");
  skill.activeColor = reader.GetColor("activeColor", skill.activeColor);
  skill.coolingDownColor = reader.GetColor("coolingDownColor", skill.coolingDownColor);
}

// Every process starts with every skill ready; a loaded game then restores its times.
void StartReady(SkillData& skill) {
  skill.remainingDuration = 0.0f;
  skill.remainingCooldown = 0.0f;
  skill.durationStarted = SkillData::Epoch();
  skill.cooldownStarted = SkillData::Epoch();
  skill.skillState = SkillState::Inactive;
}

}  // namespace

void SkillModule::RegisterContent(ContentRegistry& registry) const {
  // SkillData is abstract, so no object of that type can be made from content; the text names the
  // concrete types that stand in for it.
  registry.DescribeType<SkillData>("a skill (GoldRushSkillData or OverloadSkillData)");
  registry.Register<GoldRushSkillData>(
      "GoldRushSkillData",
      [](GoldRushSkillData& skill, ContentReader& reader) {
        ReadSkill(skill, reader);
        skill.dropIncrease = reader.GetRef<FloatVariable>("dropIncrease");
        skill.currentCurrentDropIncrease = reader.GetRef<FloatVariable>("currentCurrentDropIncrease");
      },
      [](GoldRushSkillData& skill) { StartReady(skill); });
  registry.Register<OverloadSkillData>(
      "OverloadSkillData",
      [](OverloadSkillData& skill, ContentReader& reader) {
        ReadSkill(skill, reader);
        skill.attackSpeedUp = reader.GetRef<FloatVariable>("attackSpeedUp");
        skill.currentAttackSpeedUp = reader.GetRef<FloatVariable>("currentAttackSpeedUp");
      },
      [](OverloadSkillData& skill) { StartReady(skill); });
  registry.Register<SkillListData>("SkillListData", [](SkillListData& list, ContentReader& reader) {
    // The list holds base pointers, so both skill types can be mixed in one bar. Build and
    // SkillManager both skip null entries.
    list.skills = reader.GetOptionalRefList<SkillData>("skills");
  });
}

void SkillModule::Build(SceneStage stage, ModuleBuild& build) const {
  const std::vector<SkillListData*> lists = build.content.All<SkillListData>();
  if (stage == SceneStage::Managers) {
    build.CreateObject("Skill Manager").AddComponent<SkillManager>(SkillManager::Definition{.skillList = lists});
    return;
  }
  // Stages other than Managers and Interface add nothing.
  if (stage != SceneStage::Interface) return;
  // The strip above the bottom menu's buttons: the bar's anchored y counts from its bottom.
  SceneObject& area = build.CreateObject("Skill Bar Area");
  SceneObject& bar = build.CreateObject("Skill Bar", area);
  bar.AddComponent<LayoutGroup>(LayoutDirection::Horizontal, 24.0f);
  for (SkillListData* list : lists) {
    for (SkillData* skill : list->skills) {
      if (!skill) continue;
      SceneObject& object = build.CreateObject("Skill Button", bar);
      // The fill bar under the label, so the time stays readable over it.
      auto& fill = build.CreateObject("Fill", object).AddComponent<Image>(Sprite{"Skill Fill"}, skill->activeColor);
      fill.SetType(ImageType::Filled);
      fill.SetFillMethod(FillMethod::Horizontal);
      fill.SetFillAmount(0.0f);
      auto& label = build.CreateObject("Label", object).AddComponent<Text>(skill->SkillName());
      auto& button = object.AddComponent<Button>();
      auto& controller = object.AddComponent<SkillButtonController>(SkillButtonController::Definition{
          .skillButton = &button,
          .skillProgressBar = &fill,
          .skillButtonText = &label,
          .skillData = skill,
          .activeColor = skill->activeColor,
          .coolingDownColor = skill->coolingDownColor,
          .clock = &build.clock});
      // The capture refers to the component itself, not to the local name, so it stays valid after
      // Build returns for as long as the component lives.
      button.onClick.AddListener([&controller] { controller.Activate(); });
      // Shown by its feature's switch once unlocked, hidden again by a reset.
      object.SetActive(false);
      // Placed on the bar rather than on the button, since the button starts inactive and is the
      // very object being switched. The bar therefore carries one such controller per button.
      bar.AddComponent<FeatureUnlockController>(
          FeatureUnlockController::Definition{.feature = &object, .featureUnlockData = skill->GetFeatureUnlockData()});
    }
  }
  bar.AddComponent<SkillBarController>();
}

}  // namespace redoubt
