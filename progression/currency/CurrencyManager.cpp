/*
 * Moves amounts between the listed currencies' shared variables and the save record that a bus
 * event carries. Handlers are bound on creation but hear events only while the component is
 * enabled. Both directions match by asset name, and loading also announces each amount it sets.
 */
#include "progression/currency/CurrencyManager.h"

#include "core/EventManager.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyData.h"
#include "records/SaveData.h"
#include "records/SaveRange.h"
#include "records/SaveSection.h"

namespace redoubt {

void CurrencyManager::OnCreated() {
  subscriptions.Listen<&CurrencyManager::OnSaveGame>(Event::OnSaveGame, onSaveGameListener, this);
  subscriptions.Listen<&CurrencyManager::OnLoadGame>(Event::OnLoadGame, onLoadGameListener, this);
}

void CurrencyManager::OnEnabled() { subscriptions.StartListening(); }

void CurrencyManager::OnDisabled() { subscriptions.StopListening(); }

void CurrencyManager::OnSaveGame(const EventParam& param) {
  SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("CurrencyManager: OnSaveGame without a save record; currencies not saved.");
    return;
  }
  auto& entries = OpenSaveSection(saveData->currencies);
  for (const CurrencyData* currency : currencies) {
    // Empty slots and currencies without a variable have no amount to copy, so their entries are
    // left alone.
    if (!currency || !currency->Value()) continue;
    const double amount = currency->Value()->RuntimeValue;
    SaveSectionEntry(entries, currency->Name(), [amount](CurrencySaveData& entry) { entry.amount = amount; });
  }
}

void CurrencyManager::OnLoadGame(const EventParam& param) {
  const SaveData* saveData = param.GetRecord<SaveData>(0);
  if (!saveData) {
    Log::Error("CurrencyManager: OnLoadGame without a save record; currencies not loaded.");
    return;
  }
  if (!saveData->currencies) return;
  // A listener may change the record's list while we announce, so walk a copy.
  const std::vector<CurrencySaveData> entries = *saveData->currencies;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CurrencySaveData& entry = entries[i];
    for (CurrencyData* currency : currencies) {
      // The search does not stop at a match: if two entries share a name, both are applied and
      // announced in turn, and the later valid one stays.
      if (!currency || !currency->Value() || currency->Name() != entry.name) continue;
      // No amount of the game is negative or endless; such a value costs only its own currency.
      const auto amount = FiniteAtLeast(entry.amount, 0.0, "currencies[" + std::to_string(i) + "].amount");
      if (!amount) continue;
      // Set before the announcement, because listeners such as CurrencyTextController read the new
      // amount from the variable, not from the event.
      currency->Value()->RuntimeValue = *amount;
      EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(currency)}));
    }
  }
}

}  // namespace redoubt
