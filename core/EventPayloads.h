#pragma once
// What an event's payload holds, by name. A PayloadSlot names one position of an event's list and
// the one type it is boxed with, so a sender writes and a listener reads through the same entry
// (a wrong type would make the listener's read come back empty and, say, a floating text never
// appear). EventParam itself is unchanged: these only name its positions. An event gets an entry
// here when its senders and listeners are converted; the rest still use bare positions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "core/EventParam.h"
#include "core/FloatingTextType.h"
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace redoubt {

class SceneObject;

template <std::size_t Index, class T, bool MayBeEmpty = false>
struct PayloadSlot {
  static constexpr std::size_t index = Index;
  using Type = T;
  // The element; nullptr when it is absent, empty or boxed with another type.
  static const T* Read(const EventParam& payload) { return payload.TryGet<T>(Index); }
  // Overwrites the element of a reused payload, boxed with exactly T.
  static void Write(EventParam& payload, T value) { payload.Set(Index, std::move(value)); }
  // Whether the element is there and boxed as this slot says (or left empty where that is allowed).
  static bool Fits(const EventParam& payload) {
    if (Read(payload) != nullptr) return true;
    return MayBeEmpty && payload.TryGet<std::monostate>(Index) != nullptr;
  }
};

// An event's whole list: its slots in order, and nothing after them.
template <class... Slots>
struct PayloadEntry {
  static constexpr std::size_t count = sizeof...(Slots);
  static bool Fits(const EventParam& payload) {
    return payload.HasParameters() && payload.Count() == count && (Slots::Fits(payload) && ...);
  }
};

// OnFloatingTextDispatched: a text rising over the field (damage, pickup and experience numbers,
// status words). Heard by the floating text manager.
namespace FloatingTextPayload {
using Anchor = PayloadSlot<0, SceneObject*>;       // whose position the text rises from
using Text = PayloadSlot<1, std::string>;
using Tint = PayloadSlot<2, Color>;
using Icon = PayloadSlot<3, const Sprite*, true>;  // the picture beside the text; may be empty
using Kind = PayloadSlot<4, FloatingTextType>;     // which player toggle shows or hides it
using Delay = PayloadSlot<5, float>;               // seconds before it shows
using Entry = PayloadEntry<Anchor, Text, Tint, Icon, Kind, Delay>;

// A payload built once by a sender and overwritten before each raise: the anchor, no text,
// white, no icon, the given kind and no delay.
inline EventParam Make(SceneObject* anchor, FloatingTextType kind = FloatingTextType::None) {
  return EventParam(std::vector<EventValue>{anchor, std::string(), Color::White(), std::monostate{}, kind, 0.0f});
}
}  // namespace FloatingTextPayload

// OnRedoubtHealthChanged: the Redoubt's health and maximum health, after every change of either.
namespace RedoubtHealthPayload {
using Health = PayloadSlot<0, std::int32_t>;
using MaxHealth = PayloadSlot<1, std::int32_t>;
using Entry = PayloadEntry<Health, MaxHealth>;
inline EventParam Make() { return EventParam(std::vector<EventValue>{std::int32_t{0}, std::int32_t{0}}); }
}  // namespace RedoubtHealthPayload

// OnRedoubtShieldChargeChanged: the shield's charge and maximum charge.
namespace ShieldChargePayload {
using Charge = PayloadSlot<0, std::int32_t>;
using MaxCharge = PayloadSlot<1, std::int32_t>;
using Entry = PayloadEntry<Charge, MaxCharge>;
inline EventParam Make() { return EventParam(std::vector<EventValue>{std::int32_t{0}, std::int32_t{0}}); }
}  // namespace ShieldChargePayload

}  // namespace redoubt
