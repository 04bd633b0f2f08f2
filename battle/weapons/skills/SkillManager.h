#pragma once
// Keeps every skill's remaining times and start instants in the save file's skills section,
// one record per skill matched by the skill asset's name. The state itself is not saved: the
// buttons recompute it from the wall clock once the game has loaded.

#include <utility>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class SkillListData;

class SkillManager : public Component {
 public:
  static constexpr const char* dateTimeFormat = "dd/MM/yyyy HH:mm:sszzz";

  struct Definition {
    std::vector<SkillListData*> skillList;
  };

  SkillManager() = default;
  explicit SkillManager(Definition definition) : skillList(std::move(definition.skillList)) {}

  // Bus handlers.
  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);

  std::vector<SkillListData*> skillList;
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
