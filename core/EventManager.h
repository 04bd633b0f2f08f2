#pragma once
// The game's event bus: a component on one object of the game's scene. Senders raise an
// Event with an EventParam; every listener of that event runs at once, in subscription order.
//
// Components subscribe their listeners in OnEnabled and remove them in OnDisabled, so inactive
// and pooled objects hear nothing. Listeners added or removed during a raise only affect later
// raises; raises may nest, and an inner raise completes before the outer one goes on.
//
// Subscribing hands back a ticket that finds the listener's place again, so leaving costs the
// same however many listen to the event (pooled objects leave every time they go back).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "platform/Component.h"

namespace redoubt {

class EventManager : public Component {
 public:
  EventManager() = default;
  ~EventManager() override;
  // The bus of the active scene, found on first use (nullptr, with an error logged, when the
  // scene holds none; it looks again on the next call).
  static EventManager* Instance() { return eventManager ? eventManager : FindInstance(); }

  // Creates the listener table if it does not exist yet.
  void Init();

  // A ticket names one subscription; kNoTicket names none.
  using Ticket = std::uint32_t;
  static constexpr Ticket kNoTicket = 0xFFFFFFFFu;

  // Adds the listener at the end of the event's sequence; the ticket leaves exactly this one.
  static Ticket StartListening(Event eventName, const EventListener& listener);
  // Removes the last added occurrence of an equal listener; nothing when there is none.
  static void StopListening(Event eventName, const EventListener& listener);
  // Removes the subscription the ticket names when it still holds this listener, otherwise as
  // the call above. Equal listeners are interchangeable, so either way the sequence left is the same.
  static void StopListening(Event eventName, const EventListener& listener, Ticket ticket);
  static void TriggerEvent(Event eventName, const EventParam& eventParam) {
    EventManager* bus = Instance();
    if (!bus) return;
    const auto index = static_cast<std::size_t>(eventName);
    Listeners* snapshot = index < kEventCount ? (*bus->eventDictionary)[index] : nullptr;
    if (!snapshot) return;
    // Raised in line: events on the hit path run many times a second.
    ++snapshot->raising;
    // Changes during the raise go to a copy, so this sequence stays where it is until the end.
    const Call* calls = snapshot->calls.data();
    const std::size_t count = snapshot->calls.size();
    // A left place holds a call that does nothing until the sequence is packed again.
    for (std::size_t i = 0; i < count; ++i) calls[i].operation(calls[i].target, eventParam);
    if (--snapshot->raising == 0 && snapshot->retired) delete snapshot;
  }
  static void TriggerEvent(Event eventName) { TriggerEvent(eventName, NoPayload()); }

  // Whether the event has an entry (at least one listener), and how many listeners it holds.
  bool HasEntry(Event eventName) const;
  std::size_t ListenerCount(Event eventName) const;

 protected:
  void OnDestroyed() override;

 private:
  // The listeners of one event. A change while raises are walking the sequence leaves it to
  // them (retired) and puts a changed copy in its place, so every raise runs the sequence it
  // started with; the last raise to finish deletes a retired sequence.
  // A listener as a raise needs it: two words, so walking a sequence stays in few cache lines.
  struct Call {
    void* target;
    EventListener::Operation operation;
    bool operator==(const Call&) const = default;
  };
  // Leaving puts a call to Vacant in the listener's place; a sequence with more vacant places
  // than listeners is packed when it is next changed outside a raise.
  struct Listeners {
    std::vector<Call> calls;
    // What keeps each callable listener's callable alive, at the same index as its call.
    std::vector<std::shared_ptr<void>> keepAlive;
    // The ticket of each place (kNoTicket for a vacant one), at the same index.
    std::vector<Ticket> tickets;
    std::size_t vacant = 0;
    int raising = 0;
    bool retired = false;
    std::size_t Live() const { return calls.size() - vacant; }
  };
  using Entry = Listeners*;

  static EventManager* FindInstance();
  static const EventParam& NoPayload();
  // The entry's sequence, ready to be changed: a copy if raises are walking the current one.
  static Listeners& Writable(Entry& entry);
  static void Release(Listeners* listeners);
  static void Vacant(void*, const EventParam&) {}
  Ticket IssueTicket(std::uint32_t place);
  // Empties the place, packing the sequence when vacant places outnumber listeners.
  void Leave(Entry& entry, std::size_t place);
  void Pack(Listeners& listeners);

  struct Dictionary : std::array<Entry, kEventCount> {
    Dictionary() { fill(nullptr); }
  };
  std::unique_ptr<Dictionary> eventDictionary;
  // Each ticket's place in its event's sequence, and the tickets free to hand out again.
  std::vector<std::uint32_t> ticketPlaces;
  std::vector<Ticket> freeTickets;
  static inline EventManager* eventManager = nullptr;
};

}  // namespace redoubt
