/*
 * Keeps one heap-allocated listener sequence per event and changes it copy-on-write, so a raise in
 * progress never sees its sequence move. Subscribing appends a call and issues a ticket whose
 * number indexes ticketPlaces; leaving goes from ticket to place, blanks it and returns the ticket
 * for reuse. Calls, keep-alives and tickets are parallel arrays, so each change must touch all
 * three. The static bus pointer is filled on first use and cleared on destruction, which lets a
 * later scene's bus be found.
 */
#include "core/EventManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {

namespace {

// Negative numbers wrap to huge unsigned values, so they too fall back to slot 0, Event::None, and
// the table lookup stays in bounds.
std::size_t IndexOf(Event eventName) {
  const auto index = static_cast<std::size_t>(eventName);
  return index < kEventCount ? index : 0;
}

}  // namespace

EventManager* EventManager::FindInstance() {
  Scene* scene = Scene::Active();
  EventManager* found = scene ? scene->FindComponent<EventManager>() : nullptr;
  if (!found) {
    Log::Error("One active EventManager is required in the scene.");
    return nullptr;
  }
  eventManager = found;
  found->Init();
  return found;
}

void EventManager::Init() {
  if (!eventDictionary) eventDictionary = std::make_unique<Dictionary>();
}

EventManager::~EventManager() {
  if (eventManager == this) eventManager = nullptr;
  if (!eventDictionary) return;
  for (Entry& entry : *eventDictionary) {
    delete entry;
    entry = nullptr;
  }
}

void EventManager::OnDestroyed() {
  if (eventManager == this) eventManager = nullptr;
}

const EventParam& EventManager::NoPayload() {
  static const EventParam none;
  return none;
}

bool EventManager::HasEntry(Event eventName) const {
  return eventDictionary && (*eventDictionary)[IndexOf(eventName)] != nullptr;
}

std::size_t EventManager::ListenerCount(Event eventName) const {
  if (!HasEntry(eventName)) return 0;
  return (*eventDictionary)[IndexOf(eventName)]->Live();
}

EventManager::Listeners& EventManager::Writable(Entry& entry) {
  if (entry == nullptr) {
    entry = new Listeners();
  } else if (entry->raising > 0) {
    // The copy keeps every place, vacant ones included, so ticketPlaces stays valid. It starts
    // with no raises, so a second change in the same raise edits it directly instead of copying
    // again.
    auto* copy = new Listeners{entry->calls, entry->keepAlive, entry->tickets, entry->vacant, 0, false};
    entry->retired = true;
    entry = copy;
  }
  return *entry;
}

void EventManager::Release(Listeners* listeners) {
  if (listeners->raising == 0) {
    delete listeners;
  } else {
    listeners->retired = true;  // the last raise walking it deletes it
  }
}

EventManager::Ticket EventManager::IssueTicket(std::uint32_t place) {
  if (!freeTickets.empty()) {
    const Ticket ticket = freeTickets.back();
    freeTickets.pop_back();
    ticketPlaces[ticket] = place;
    return ticket;
  }
  ticketPlaces.push_back(place);
  return static_cast<Ticket>(ticketPlaces.size() - 1);
}

void EventManager::Pack(Listeners& listeners) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < listeners.calls.size(); ++i) {
    if (listeners.tickets[i] == kNoTicket) continue;
    listeners.calls[kept] = listeners.calls[i];
    listeners.keepAlive[kept] = std::move(listeners.keepAlive[i]);
    listeners.tickets[kept] = listeners.tickets[i];
    // Survivors move down, so their tickets must follow: with places A, vacant, B, the ticket of B
    // changes from place 2 to 1.
    ticketPlaces[listeners.tickets[kept]] = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  listeners.calls.resize(kept);
  listeners.keepAlive.resize(kept);
  listeners.tickets.resize(kept);
  listeners.vacant = 0;
}

void EventManager::Leave(Entry& entry, std::size_t place) {
  freeTickets.push_back(entry->tickets[place]);
  // The last listener takes the whole entry with it, which is why HasEntry can treat a non-null
  // entry as having listeners.
  if (entry->Live() == 1) {
    Release(entry);
    entry = nullptr;
    return;
  }
  Listeners& listeners = Writable(entry);
  listeners.calls[place] = Call{nullptr, &Vacant};
  listeners.keepAlive[place].reset();
  listeners.tickets[place] = kNoTicket;
  // With 15 places, the eighth departure leaves 7 live and packs; with 16 it leaves 8 live, so
  // packing waits for the ninth.
  ++listeners.vacant;
  // Small sequences wait a little, so that a listener coming and going does not pack every time.
  if (listeners.vacant > listeners.Live() && listeners.vacant >= 8) Pack(listeners);
}

EventManager::Ticket EventManager::StartListening(Event eventName, const EventListener& listener) {
  EventManager* bus = Instance();
  if (!bus) return kNoTicket;
  Listeners& listeners = Writable((*bus->eventDictionary)[IndexOf(eventName)]);
  const Ticket ticket = bus->IssueTicket(static_cast<std::uint32_t>(listeners.calls.size()));
  listeners.calls.push_back({listener.Target(), listener.GetOperation()});
  listeners.keepAlive.push_back(listener.KeepAlive());
  listeners.tickets.push_back(ticket);
  return ticket;
}

void EventManager::StopListening(Event eventName, const EventListener& listener) {
  StopListening(eventName, listener, kNoTicket);
}

void EventManager::StopListening(Event eventName, const EventListener& listener, Ticket ticket) {
  // While the scene shuts down the bus may already be gone; there is nothing to leave then.
  EventManager* bus = eventManager;
  if (!bus || !bus->eventDictionary) return;
  Entry& entry = (*bus->eventDictionary)[IndexOf(eventName)];
  if (!entry) return;
  const Call call{listener.Target(), listener.GetOperation()};
  const auto& current = entry->calls;
  if (ticket < bus->ticketPlaces.size()) {
    const std::uint32_t place = bus->ticketPlaces[ticket];
    // Ticket numbers are reused across all events, so an old one may now name another
    // subscription; place, ticket and call must all agree before it is trusted.
    if (place < current.size() && entry->tickets[place] == ticket && current[place] == call) {
      bus->Leave(entry, place);
      return;
    }
  }
  auto found = std::find(current.rbegin(), current.rend(), call);
  if (found == current.rend()) return;
  // A reverse iterator's base lies one past its element: a match at place 2 gives distance 3,
  // hence the minus 1.
  bus->Leave(entry, static_cast<std::size_t>(std::distance(current.begin(), found.base()) - 1));
}

}  // namespace redoubt
