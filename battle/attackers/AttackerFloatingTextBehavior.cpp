/*
 * Turns damage, status words and experience into floating text events. The three Spawn methods
 * choose text, colour, icon, kind and delay, and Dispatch writes them into one payload that
 * OnCreated must have made first.
 */
#include "battle/attackers/AttackerFloatingTextBehavior.h"

#include "battle/combat/Damage.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/NumberFormatter.h"
#include "platform/SceneObject.h"

namespace redoubt {

void AttackerFloatingTextBehavior::OnCreated() {
  // The attacker's object is put in here once; Dispatch leaves that part alone.
  dispatchedEventParam = FloatingTextPayload::Make(&Object());
}

void AttackerFloatingTextBehavior::SpawnFloatingDamageText(double finalDamage, const Damage& receivedDamageData) {
  // Icon and colour are chosen independently: the damage type picks the icon, the critical flag
  // the colour.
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
  // All five values are rewritten each time, because the payload is reused and a skipped one would
  // keep the value of the previous text.
  FloatingTextPayload::Text::Write(dispatchedEventParam, std::move(text));
  FloatingTextPayload::Tint::Write(dispatchedEventParam, color);
  FloatingTextPayload::Icon::Write(dispatchedEventParam, icon);
  FloatingTextPayload::Kind::Write(dispatchedEventParam, type);
  FloatingTextPayload::Delay::Write(dispatchedEventParam, delay);
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, dispatchedEventParam);
}

}  // namespace redoubt
