#pragma once
// A flag a research turns on: the flag holds while the research has at least one level, whatever
// brought the level there (a finished research, a loaded game, a reset). The units read such
// flags for the options a player installs, the smart AI and the loot vacuum.

#include "core/DataAsset.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class ResearchData;

class ResearchSwitch : public Component {
 public:
  struct Definition {
    ResearchData* research = nullptr;
    BoolVariable* installed = nullptr;
  };

  explicit ResearchSwitch(const Definition& definition)
      : research(definition.research), installed(definition.installed) {}

  // Sets the flag from the research's level now.
  void Refresh();

  ResearchData* research = nullptr;
  BoolVariable* installed = nullptr;

 protected:
  void OnEnabled() override { Refresh(); }
  // A level can change on several paths (research finished, load, reset, the debug tools); one
  // comparison a frame follows them all.
  void Update(float) override { Refresh(); }
};

// The pairing in content: "research" switches "installed" on.
class ResearchSwitchData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  ResearchData* research = nullptr;
  BoolVariable* installed = nullptr;
};

}  // namespace redoubt
