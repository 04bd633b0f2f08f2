#pragma once
// The on-screen readout of damage and money per second, averaged over the last ten completed
// seconds (over the time elapsed during the first ten seconds after start or reset). It runs
// on real time: slowing or pausing the game does not change it. Without a widget of its own it
// writes to the Text on its object.

#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "platform/Component.h"

namespace redoubt {

class EventParam;
class Text;

class RealtimeStatOutputController : public Component {
 public:
  static constexpr std::size_t maxSeconds = 10;
  static constexpr float maxCalculationPeriod = 10.0f;

  struct Definition {
    Text* dpsText = nullptr;  // none: the figures are only counted
  };

  RealtimeStatOutputController() = default;
  explicit RealtimeStatOutputController(const Definition& definition) : dpsText(definition.dpsText) {}

  // Bus handlers.
  void OnStatChanged(const EventParam& param);
  void OnResetGame(const EventParam& param);

  void UpdateDamageDone(double damage);
  void UpdateMoneyEarned(double money);
  // Sums of the completed seconds held.
  double CalculateDamageDone() const;
  double CalculateMoneyEarned() const;

  Text* dpsText = nullptr;
  EventSubscriptions subscriptions;
  EventListener onStatChangedListener;
  EventListener onResetGameListener;
  std::vector<double> damageDone;
  std::vector<double> moneyEarned;
  double damageDoneThisSecond = 0.0;
  double moneyEarnedThisSecond = 0.0;
  float calculationPeriod = 0.0f;
  float timeSinceLastUpdate = 0.0f;
  float timeSinceLastUiUpdate = 0.0f;
  float uiUpdateInterval = 0.5f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  double PerSecond(double sum) const;
  std::string line;
};

}  // namespace redoubt
