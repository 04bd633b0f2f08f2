#pragma once
// The numbers and words that rise from an attacker: damage taken, status words (slowed,
// frozen, immune, reflect) and the experience its death is worth. One payload is reused for all.

#include <string_view>

#include "core/EventParam.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace redoubt {

struct Damage;

class AttackerFloatingTextBehavior : public Component {
 public:
  AttackerFloatingTextBehavior() = default;

  void SpawnFloatingDamageText(double finalDamage, const Damage& receivedDamageData);
  void SpawnFloatingStatusText(std::string_view status);
  void SpawnFloatingExperienceText(float experience);

  Sprite damageIcon{"Damage"};
  Sprite splashDamageIcon{"Splash Damage"};
  Sprite experienceIcon{"Experience"};
  Color regularDamage{1.0f, 1.0f, 1.0f, 1.0f};
  Color criticalDamage{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  EventParam dispatchedEventParam;

 protected:
  void OnCreated() override;

 private:
  void Dispatch(std::string text, Color color, const Sprite* icon, FloatingTextType type, float delay);
};

}  // namespace redoubt
