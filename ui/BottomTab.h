#pragma once
// What the bottom menu has built for its lists, by title: per top tab its groups, per group
// its heading (keyed by the group's title) and entries (keyed by the item's asset name). The
// objects are built once, on first display, then only shown and hidden.

#include <functional>
#include <map>
#include <string>

namespace redoubt {

class SceneObject;

struct BottomSubTabGroupListItems {
  SceneObject* element = nullptr;
};

struct BottomSubTabGroup {
  std::map<std::string, BottomSubTabGroupListItems, std::less<>> subTabGroupListItems;
};

struct BottomSubTab {
  std::map<std::string, BottomSubTabGroup, std::less<>> subTabGroups;
};

struct BottomTab {
  std::map<std::string, BottomSubTab, std::less<>> subTabs;
};

}  // namespace redoubt
