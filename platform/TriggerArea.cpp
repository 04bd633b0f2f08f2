/*
 * Ties a trigger area to the physics of its scene, which it joins when enabled, leaves when
 * disabled and asks about overlaps.
 */
#include "platform/TriggerArea.h"

#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace redoubt {

bool TriggerArea::IsTouching(const TriggerArea& other) const { return GetScene().Physics().IsTouching(*this, other); }

void TriggerArea::OnEnabled() { GetScene().Physics().Register(*this); }

void TriggerArea::OnDisabled() { GetScene().Physics().Unregister(*this); }

}  // namespace redoubt
