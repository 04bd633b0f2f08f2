#include "battle/attackers/AttackerFloatingTextBehavior.h"

#include "battle/combat/Damage.h"
#include "core/EventManager.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"

namespace redoubt {

void AttackerFloatingTextBehavior::OnCreated() {
  dispatchedEventParam =
      EventParam(std::vector<EventValue>{&Object(), std::string(), Color{1.0f, 1.0f, 1.0f, 1.0f},
                                         static_cast<const Sprite*>(nullptr), FloatingTextType::None, 0.0f});
}

void AttackerFloatingTextBehavior::SpawnFloatingDamageText(double finalDamage, const Damage& receivedDamageData) {
  const Sprite* icon = ShowsSplashIcon(receivedDamageData.damageType) ? &splashDamageIcon : &damageIcon;
  Dispatch(NumberFormatter::FormatBigNumber(finalDamage, true),
           receivedDamageData.critical ? criticalDamage : regularDamage, icon, FloatingTextType::Damage, 0.1f);
}

void AttackerFloatingTextBehavior::SpawnFloatingStatusText(std::string_view status) {
  Dispatch(std::string(status), regularDamage, &experienceIcon, FloatingTextType::None, 0.5f);
}

void AttackerFloatingTextBehavior::SpawnFloatingExperienceText(float experience) {
  Dispatch(NumberFormatter::FormatBigNumber(experience, true) + " EXP", regularDamage, &experienceIcon,
           FloatingTextType::Experience, 0.5f);
}

void AttackerFloatingTextBehavior::Dispatch(std::string text, Color color, const Sprite* icon, FloatingTextType type,
                                            float delay) {
  dispatchedEventParam.Set(1, std::move(text));
  dispatchedEventParam.Set(2, color);
  dispatchedEventParam.Set(3, icon);
  dispatchedEventParam.Set(4, type);
  dispatchedEventParam.Set(5, delay);
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, dispatchedEventParam);
}

}  // namespace redoubt
