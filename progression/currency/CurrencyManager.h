#pragma once
// Copies every currency's amount into the save record and back. Saving merges by asset name:
// an existing entry is updated, a missing one appended, and entries of unknown currencies are
// kept as they are. Loading sets and announces each saved currency; a currency without an
// entry keeps its amount.

#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class CurrencyData;
class EventParam;

class CurrencyManager : public Component {
 public:
  struct Definition {
    std::vector<CurrencyData*> currencies{};
  };

  CurrencyManager() = default;
  explicit CurrencyManager(const Definition& definition) : currencies(definition.currencies) {}

  // Bus handlers; payload element 0 is the SaveData.
  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);

  std::vector<CurrencyData*> currencies;  // every currency that is saved and loaded
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace redoubt
