/*
 * Builds the list page in two stages. Enabling the page runs PopulateTab, which creates or
 * refreshes the tab buttons and then turns on the first list's toggle; that toggle's change
 * listener calls PopulateSubTab, which fills the selected tab and hides the groups of the others.
 * GroupsOf turns upgrade, purchase and research lists into one GroupView shape, so the code that
 * shows and hides groups need not know the kind. The subTabs map remembers what has been built, by
 * title, so later displays switch objects on and off instead of creating them again.
 */
#include "ui/BottomPanelController.h"

#include "core/EventManager.h"
#include "core/ListData.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/research/ResearchData.h"
#include "progression/research/ResearchGroupData.h"
#include "progression/research/ResearchInfoPanelController.h"
#include "progression/research/ResearchListData.h"
#include "progression/research/ResearchListItemController.h"
#include "progression/research/ResearchListItemGroupHeadingController.h"
#include "progression/research/ResearchManager.h"
#include "progression/shop/PurchaseData.h"
#include "progression/shop/PurchaseGroupData.h"
#include "progression/shop/PurchaseListData.h"
#include "progression/shop/PurchaseListItemController.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "progression/upgrades/UpgradeListItemController.h"

namespace redoubt {

BottomPanelController::BottomPanelController(const Definition& definition)
    : listItemGroupHeaderTemplate(definition.listItemGroupHeaderTemplate),
      upgradeListItemTemplate(definition.upgradeListItemTemplate),
      purchaseListItemTemplate(definition.purchaseListItemTemplate),
      researchListItemTemplate(definition.researchListItemTemplate),
      tabButtonTemplate(definition.tabButtonTemplate),
      tabButtonGroup(definition.tabButtonGroup),
      tabButtonPanel(definition.tabButtonPanel),
      panelContent(definition.panelContent),
      scrollRect(definition.scrollRect),
      infoPanel(definition.infoPanel),
      tabContentData(definition.tabContentData) {}

void BottomPanelController::OnEnabled() { PopulateTab(); }

Toggle* BottomPanelController::ToggleOf(const SceneObject* button) {
  return button ? button->GetComponent<Toggle>() : nullptr;
}

// The casts match those in GroupsOf and CreateEntry, so a new kind of list needs a branch in all
// three. A null list or one of another kind falls through to false, which keeps its tab button
// hidden.
bool BottomPanelController::TabHasUnlockedContent(const ListData* list) {
  if (const auto* upgrades = dynamic_cast<const UpgradeListData*>(list)) {
    for (const UpgradeGroupData* group : upgrades->upgradeGroups) {
      if (!group) continue;
      for (const UpgradeData* upgrade : group->upgrades) {
        if (upgrade && upgrade->Unlocked()) return true;
      }
    }
  } else if (const auto* shop = dynamic_cast<const PurchaseListData*>(list)) {
    for (const PurchaseGroupData* group : shop->PurchaseGroups()) {
      if (!group) continue;
      for (const PurchaseData* item : group->Purchases()) {
        if (item && item->Unlocked()) return true;
      }
    }
  } else if (const auto* research = dynamic_cast<const ResearchListData*>(list)) {
    for (const ResearchGroupData* group : research->researchGroups) {
      if (!group) continue;
      for (const ResearchData* item : group->research) {
        if (item && item->Unlocked()) return true;
      }
    }
  }
  return false;
}

void BottomPanelController::PopulateTab() {
  for (const ListData* list : tabContentData) {
    if (!list) continue;
    const std::string& title = list->Title();
    SceneObject* button = nullptr;
    // An entry in subTabs marks a tab whose button was already made. Titles are the keys, so two
    // lists with the same title would share one button.
    if (subTabs.contains(title)) {
      button = topTabToggleButtons[title];
      // Shown first and hidden again at the end of the loop body if still locked, so a list
      // unlocked since the last activation gets its button back.
      if (button) button->SetActive(true);
    } else {
      if (!tabButtonTemplate) {
        Log::Error("BottomPanelController: no tab button template, so the tab \"" + title + "\" has no button");
        // Nothing is recorded for this title, so the next activation tries again.
        continue;
      }
      button = &GetScene().Instantiate(*tabButtonTemplate, {}, 0.0f, tabButtonPanel);
      if (Text* label = button->GetComponentInChildren<Text>()) label->SetText(title);
      Toggle* toggle = ToggleOf(button);
      if (toggle) {
        toggle->SetGroup(tabButtonGroup);
        // The title is captured by copy, so the listener does not depend on the list's own string.
        // It fires for turning off as well as on; PopulateSubTab sorts out which it was by reading
        // the toggle.
        toggle->onValueChanged.AddListener([this, title](bool) { PopulateSubTab(title); });
      }
      subTabs.emplace(title, BottomSubTab{});
      topTabToggleButtons[title] = button;
    }
    // A list waits for its own feature as well as for an unlocked item.
    const redoubt::FeatureUnlockData* feature = list->FeatureUnlockData();
    const bool listUnlocked = feature == nullptr || feature->unlocked;
    if (button && (!listUnlocked || !TabHasUnlockedContent(list))) button->SetActive(false);
  }
  // Registration comes before the selection below, so the group already holds the toggles when the
  // first one is turned on.
  if (tabButtonGroup) {
    for (auto& [title, button] : topTabToggleButtons) {
      if (Toggle* toggle = ToggleOf(button)) tabButtonGroup->RegisterToggle(*toggle);
    }
  }
  // Selects the tab of the first list that is not null; the break at the end keeps the loop from
  // going on to a second one.
  for (const ListData* list : tabContentData) {
    if (!list) continue;
    const auto first = topTabToggleButtons.find(list->Title());
    Toggle* toggle = first != topTabToggleButtons.end() ? ToggleOf(first->second) : nullptr;
    if (!toggle) break;
    // A toggle left on from an earlier activation has no change to report, so its listeners are
    // called by hand; otherwise the page would not pick up items unlocked in the meantime.
    if (toggle->IsOn()) {
      toggle->onValueChanged.Invoke(true);
    } else {
      toggle->SetIsOn(true);
    }
    break;
  }
}

// Null groups and null items are dropped here, so users of a view dereference its items unchecked.
// Locked items stay in, because PopulateGroup decides what is visible. A view points at the
// group's own title string and must not outlive the group data.
std::vector<BottomPanelController::GroupView> BottomPanelController::GroupsOf(const ListData& list) const {
  std::vector<GroupView> groups;
  if (const auto* upgrades = dynamic_cast<const UpgradeListData*>(&list)) {
    for (UpgradeGroupData* group : upgrades->upgradeGroups) {
      if (!group) continue;
      GroupView view{&group->title, {}, upgradeListItemTemplate};
      for (UpgradeData* upgrade : group->upgrades) {
        if (upgrade) view.items.push_back(upgrade);
      }
      groups.push_back(std::move(view));
    }
  } else if (const auto* shop = dynamic_cast<const PurchaseListData*>(&list)) {
    for (PurchaseGroupData* group : shop->PurchaseGroups()) {
      if (!group) continue;
      GroupView view{&group->title, {}, purchaseListItemTemplate};
      for (PurchaseData* item : group->Purchases()) {
        if (item) view.items.push_back(item);
      }
      groups.push_back(std::move(view));
    }
  } else if (const auto* research = dynamic_cast<const ResearchListData*>(&list)) {
    for (ResearchGroupData* group : research->researchGroups) {
      if (!group) continue;
      // Only research views carry a group pointer; for the others it stays null, and
      // SetUpResearchHeading leaves their headings alone.
      GroupView view{&group->Title(), {}, researchListItemTemplate, group,
                     list.Title() == ResearchManager::researchTierKeyword};
      for (ResearchData* item : group->research) {
        if (item) view.items.push_back(item);
      }
      groups.push_back(std::move(view));
    }
  }
  return groups;
}

void BottomPanelController::PopulateSubTab(const std::string& title) {
  const auto button = topTabToggleButtons.find(title);
  const Toggle* toggle = button != topTabToggleButtons.end() ? ToggleOf(button->second) : nullptr;
  // Moving from one tab to another can bring a call for both titles. The one now off stops here,
  // and the call for the one now on does the showing and the hiding.
  if (!toggle || !toggle->IsOn()) return;
  for (const ListData* list : tabContentData) {
    if (!list) continue;
    BottomSubTab& subTab = subTabs[list->Title()];
    for (const GroupView& view : GroupsOf(*list)) {
      if (list->Title() == title) {
        // The selected tab may create its group record here, while the other tabs are only looked
        // up with find. A tab that was never displayed therefore gains no empty groups.
        PopulateGroup(subTab.subTabGroups[*view.title], view);
      } else if (auto built = subTab.subTabGroups.find(*view.title); built != subTab.subTabGroups.end()) {
        HideGroup(built->second, view);
      }
    }
  }
  // All tabs share one scroll view, so the position is set anew rather than carried over from the
  // previous tab.
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

// The heading and the entries live in one map, the heading under the group's title and the entries
// under item names. An item must therefore not be named like its group, or the heading would be
// taken for its entry.
void BottomPanelController::PopulateGroup(BottomSubTabGroup& group, const GroupView& view) {
  SceneObject* heading = nullptr;
  if (auto found = group.subTabGroupListItems.find(*view.title); found != group.subTabGroupListItems.end()) {
    heading = found->second.element;
    if (heading) heading->SetActive(true);
  } else if (listItemGroupHeaderTemplate) {
    heading = &GetScene().Instantiate(*listItemGroupHeaderTemplate, {}, 0.0f, panelContent);
    if (!heading->Children().empty()) {
      if (Text* text = heading->Children().front()->GetComponent<Text>()) text->SetText("<b>" + *view.title + "</b>");
    }
    // Done only when the heading is created; later displays just reactivate it.
    SetUpResearchHeading(*heading, view);
    group.subTabGroupListItems[*view.title].element = heading;
  }
  // Locked items get an entry too, but an inactive one, so a later unlock only has to switch it
  // on. With three items of which one is unlocked, three entries exist, one shows and the count is
  // 1, so the heading stays; with none unlocked the count is 0 and the heading activated above is
  // hidden again.
  int unlocked = 0;
  for (PricedItem* item : view.items) {
    const bool shown = item->Unlocked();
    if (shown) ++unlocked;
    if (auto found = group.subTabGroupListItems.find(item->Name()); found != group.subTabGroupListItems.end()) {
      if (found->second.element) found->second.element->SetActive(shown);
    } else if (view.entryTemplate) {
      SceneObject* entry = CreateEntry(*view.entryTemplate, *item);
      if (!shown) entry->SetActive(false);
      group.subTabGroupListItems[item->Name()].element = entry;
    }
  }
  if (unlocked == 0 && heading) heading->SetActive(false);
}

void BottomPanelController::SetUpResearchHeading(SceneObject& heading, const GroupView& view) const {
  auto* controller = heading.GetComponentInChildren<ResearchListItemGroupHeadingController>();
  if (!controller || !view.researchGroup) return;
  if (view.tiered) {
    controller->SetReferenceToInfoPanel(infoPanel ? infoPanel->GetComponent<ResearchInfoPanelController>() : nullptr);
    controller->UpdateHeadingTextWithTiers(view.researchGroup);
  } else {
    controller->UpdateHeadingTextWithoutTiers(view.researchGroup);
  }
}

// Switches off what PopulateGroup built but keeps it in the map for the next display. Lookups use
// find, so items without an entry are passed over and not added.
void BottomPanelController::HideGroup(BottomSubTabGroup& group, const GroupView& view) {
  if (auto found = group.subTabGroupListItems.find(*view.title); found != group.subTabGroupListItems.end()) {
    if (found->second.element) found->second.element->SetActive(false);
  }
  for (const PricedItem* item : view.items) {
    if (auto found = group.subTabGroupListItems.find(item->Name()); found != group.subTabGroupListItems.end()) {
      if (found->second.element) found->second.element->SetActive(false);
    }
  }
}

// The item's type, not the template, decides which controller receives the data. A template
// lacking that controller still yields an entry, just without data. The result is never null, and
// PopulateGroup relies on that.
SceneObject* BottomPanelController::CreateEntry(const SceneObject& entryTemplate, PricedItem& item) {
  SceneObject& entry = GetScene().Instantiate(entryTemplate, {}, 0.0f, panelContent);
  if (auto* upgrade = dynamic_cast<UpgradeData*>(&item)) {
    if (auto* controller = entry.GetComponentInChildren<UpgradeListItemController>()) controller->SetData(upgrade);
  } else if (auto* purchase = dynamic_cast<PurchaseData*>(&item)) {
    if (auto* controller = entry.GetComponentInChildren<PurchaseListItemController>()) controller->SetData(purchase);
  } else if (auto* research = dynamic_cast<ResearchData*>(&item)) {
    if (auto* controller = entry.GetComponentInChildren<ResearchListItemController>()) controller->SetData(research);
  }
  return &entry;
}

// Hides nothing itself: it raises the event with this page's object as the opened window and
// leaves the closing to the listeners.
void BottomPanelController::CloseAllPanels() {
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue(&Object())));
}

}  // namespace redoubt
