#pragma once
// The interface's module: the bottom menu as "ui.json" lays it out, the templates of its
// headings, entries and tab buttons and of the floating texts, and, at the interface stage under
// the scene's "UI" object, the panel manager with its underlay, the back key, the bottom menu bar, the
// floating texts and messages, and the battlefield view's camera controller.

#include "core/module/GameModule.h"

namespace redoubt {

class UiModule final : public GameModule {
 public:
  // The template names content and the build refer to.
  static constexpr const char* listItemGroupHeaderTemplateName = "List Item Group Header";
  static constexpr const char* upgradeListItemTemplateName = "Upgrade List Item";
  static constexpr const char* purchaseListItemTemplateName = "Purchase List Item";
  static constexpr const char* researchListItemTemplateName = "Research List Item";
  static constexpr const char* tabButtonTemplateName = "Tab Button";
  static constexpr const char* floatingTextTemplateName = "Floating Text";

  std::string_view Name() const override;
  std::vector<std::string> ContentFiles() const override { return {"ui.json"}; }
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
