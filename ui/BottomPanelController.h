#pragma once
// The bottom menu's list page: one top tab button per authored list, and under the selected tab
// one heading per group and one entry per item. Only unlocked items show; a group without any
// shows no heading, and a list without any has no visible tab button. Every activation checks
// the unlocks again (PopulateTab).

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "ui/BottomTab.h"

namespace redoubt {

class ListData;
class PricedItem;
class ResearchGroupData;
class SceneObject;
class ScrollView;
class Toggle;
class ToggleGroup;

class BottomPanelController : public Component {
 public:
  struct Definition {
    const SceneObject* listItemGroupHeaderTemplate = nullptr;
    const SceneObject* upgradeListItemTemplate = nullptr;
    const SceneObject* purchaseListItemTemplate = nullptr;
    const SceneObject* researchListItemTemplate = nullptr;
    const SceneObject* tabButtonTemplate = nullptr;
    ToggleGroup* tabButtonGroup = nullptr;
    SceneObject* tabButtonPanel = nullptr;
    SceneObject* panelContent = nullptr;
    ScrollView* scrollRect = nullptr;
    SceneObject* infoPanel = nullptr;
    std::vector<ListData*> tabContentData{};
  };

  BottomPanelController() = default;
  explicit BottomPanelController(const Definition& definition);

  void PopulateTab();
  void PopulateSubTab(const std::string& title);
  // Closes every tab page: the containers hear a window open that is not theirs.
  void CloseAllPanels();
  static bool TabHasUnlockedContent(const ListData* list);

  const SceneObject* listItemGroupHeaderTemplate = nullptr;
  const SceneObject* upgradeListItemTemplate = nullptr;
  const SceneObject* purchaseListItemTemplate = nullptr;
  const SceneObject* researchListItemTemplate = nullptr;
  const SceneObject* tabButtonTemplate = nullptr;
  ToggleGroup* tabButtonGroup = nullptr;
  SceneObject* tabButtonPanel = nullptr;
  SceneObject* panelContent = nullptr;
  ScrollView* scrollRect = nullptr;
  SceneObject* infoPanel = nullptr;
  std::vector<ListData*> tabContentData;
  std::map<std::string, SceneObject*, std::less<>> topTabToggleButtons;
  std::map<std::string, BottomSubTab, std::less<>> subTabs;

 protected:
  void OnEnabled() override;

 private:
  struct GroupView {
    const std::string* title;
    std::vector<PricedItem*> items;
    const SceneObject* entryTemplate;
    ResearchGroupData* researchGroup = nullptr;  // a research group's heading shows its tier
    bool tiered = false;                         // the group belongs to the "Alien" list
  };

  // The groups of a list with their items and entry template; empty for lists of other kinds.
  std::vector<GroupView> GroupsOf(const ListData& list) const;
  void PopulateGroup(BottomSubTabGroup& group, const GroupView& view);
  void HideGroup(BottomSubTabGroup& group, const GroupView& view);
  // A research group's heading: tier, progress and the information button in the "Alien" list,
  // the plain title elsewhere.
  void SetUpResearchHeading(SceneObject& heading, const GroupView& view) const;
  SceneObject* CreateEntry(const SceneObject& entryTemplate, PricedItem& item);
  static Toggle* ToggleOf(const SceneObject* button);
};

}  // namespace redoubt
