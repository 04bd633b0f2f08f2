/*
 * Carries research from payment to delivery. An OnResearchQueued event leads to StartResearch,
 * which takes the price and marks the item as running; Update then polls the items, and Finish
 * adds the levels, refreshes the tiers and announces the result. The running state lives on the
 * ResearchData items, not here, so research restored by the load controller is picked up by the
 * same polling.
 */
#include "progression/research/ResearchManager.h"

#include <cmath>
#include <cstdint>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/StatOperation.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "progression/currency/CurrencyData.h"
#include "progression/research/ResearchLists.h"
#include "progression/research/ResearchLoadController.h"

namespace redoubt {

void ResearchManager::OnCreated() {
  subscriptions.Listen<&ResearchManager::OnResearchQueued>(Event::OnResearchQueued, onResearchQueuedListener, this);
  if (researchLoadController) {
    // Loading sets levels without going through Finish, so the tiers have to be recalculated
    // separately. The callback holds this manager's address and is not removed here, so the
    // manager must live as long as the loader can call it.
    researchLoadController->researchDataLoadedDelegate.emplace_back([this] { RecalculateResearchTiers(); });
  }
}

void ResearchManager::OnEnabled() { subscriptions.StartListening(); }

void ResearchManager::OnDisabled() { subscriptions.StopListening(); }

void ResearchManager::Update(float dt) {
  (void)dt;
  CheckResearchCompletion();
}

void ResearchManager::OnResearchQueued(const EventParam& param) {
  auto* item = param.GetAsset<ResearchData>(0);
  const auto* multiplier = param.TryGet<std::int32_t>(1);
  if (!item || !multiplier) {
    Log::Warning("OnResearchQueued carried no research item and multiplier state; nothing started.");
    return;
  }
  StartResearch(*item, *multiplier);
}

void ResearchManager::StartResearch(ResearchData& item, int multiplier) {
  // Starting again while running would overwrite the levels already paid for.
  if (item.researchInProgress) return;
  // The multiplier is a purchase setting, not a number of levels; the item turns it into a count.
  int n = item.CalculatePossiblePurchases(multiplier);
  // The sum is taken in 64 bits so that a large count cannot wrap. At level 8 of 10, a count of 5
  // is cut to 2.
  if (item.HasMaximum() && std::int64_t{item.Level} + n > item.maxUpgradeLevel) n = item.maxUpgradeLevel - item.Level;
  if (!item.CanAddLevel(n)) return;
  CurrencyData* currency = item.Currency();
  const double cost = item.CalculateCost(multiplier);
  // The finite test matters for NaN: a balance compared with NaN is never less, so the purchase
  // would go through and turn the balance into NaN.
  if (!currency || !currency->Value() || !std::isfinite(cost) || currency->Value()->RuntimeValue < cost) return;
  // Deducted before the event, so that listeners read the new balance.
  currency->Value()->RuntimeValue -= cost;
  EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(currency)}));
  item.numResearchQueued = n;
  item.researchInProgress = true;
  item.elapsedResearchDuration = 0.0f;
  if (clock) item.researchStart = clock->Now();
  EventManager::TriggerEvent(Event::OnStatChanged, EventParam(std::vector<EventValue>{
                                                       std::string("Num Research Levels Queued"),
                                                       std::int32_t{n}, StatOperation::Add}));
}

void ResearchManager::CheckResearchCompletion() {
  if (!clock) return;
  // One clock reading serves the whole pass, so all items are measured against the same instant.
  const DateTime now = clock->Now();
  ForEachResearch(researchLists, [&](ResearchData& item) {
    if (!item.researchInProgress) return;
    float elapsed = static_cast<float>((now - item.researchStart).count());
    const float done = item.elapsedResearchDuration;
    // Compared in the single precision the progress is kept in: the rounding of a long wait
    // is not a clock going back.
    if (!(elapsed >= done)) {
      // The clock went back: the start goes back with it, so the research keeps what it had
      // done and neither loses it nor waits out the jump.
      item.researchStart = now + Duration(-static_cast<double>(done));
      // With 50 already done and the clock now only 30 past the start, the start is put 50 before
      // now and the elapsed time stays 50.
      elapsed = done;
    }
    item.elapsedResearchDuration = elapsed;
    // Reaching the duration exactly counts as finished. All queued levels arrive together, after
    // this single wait.
    if (item.ResearchDuration() <= item.elapsedResearchDuration) Finish(item);
  });
}

void ResearchManager::Finish(ResearchData& item) {
  item.elapsedResearchDuration = 0.0f;
  item.researchInProgress = false;
  // The queued count is cleared only after this call, which still needs it; the running flag is
  // already down when the level changes.
  item.AddLevel(item.numResearchQueued, true);
  item.numResearchQueued = 0;
  // Must come before the event, because group headings read the tiers while handling it.
  RecalculateResearchTiers();
  // The same parameter object is reused for each finish, so its slot is rewritten just before
  // triggering.
  finishedParam.Set(0, EventValue{static_cast<DataAsset*>(&item)});
  EventManager::TriggerEvent(Event::OnResearchFinished, finishedParam);
}

void ResearchManager::RecalculateResearchTiers() {
  for (ResearchListData* list : researchLists) {
    // Lists with another title are passed over, as are groups that have no tier variable.
    if (!list || list->Title() != researchTierKeyword) continue;
    for (ResearchGroupData* group : list->researchGroups) {
      if (group && group->Tier()) group->RecalculateResearchTiers();
    }
  }
}

}  // namespace redoubt
