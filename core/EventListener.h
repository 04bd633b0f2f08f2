#pragma once
// One callback of the bus. Its identity is the pair (target object, operation): two listeners
// are equal when both are equal, so a component can remove exactly the listener it added.
//
//   onResetGameListener = EventListener::Bind<&GameController::OnResetGame>(this);
//
// A listener built from a callable (tests, small tools) gets an identity of its own that its
// copies share.

#include <functional>
#include <memory>

namespace redoubt {

class EventParam;

class EventListener {
 public:
  using Operation = void (*)(void* target, const EventParam& param);

  EventListener() = default;
  EventListener(void* target, Operation operation) : target(target), operation(operation) {}

  // A listener calling target->*Method(param).
  template <auto Method, class T>
  static EventListener Bind(T* target) {
    return EventListener(static_cast<void*>(target), &CallMember<T, Method>);
  }

  // A listener calling a copy of the callable; copies of the listener are equal to each other.
  static EventListener FromCallable(std::function<void(const EventParam&)> callable) {
    auto holder = std::make_shared<std::function<void(const EventParam&)>>(std::move(callable));
    EventListener listener(holder.get(), &CallHeld);
    listener.keepAlive = std::move(holder);
    return listener;
  }

  bool IsSet() const { return operation != nullptr; }
  void* Target() const { return target; }
  Operation GetOperation() const { return operation; }
  // What keeps a callable listener's callable alive; empty for bound members.
  const std::shared_ptr<void>& KeepAlive() const { return keepAlive; }
  void operator()(const EventParam& param) const { operation(target, param); }
  bool operator==(const EventListener& other) const {
    return target == other.target && operation == other.operation;
  }

 private:
  template <class T, auto Method>
  static void CallMember(void* target, const EventParam& param) {
    (static_cast<T*>(target)->*Method)(param);
  }
  static void CallHeld(void* target, const EventParam& param) {
    (*static_cast<std::function<void(const EventParam&)>*>(target))(param);
  }

  void* target = nullptr;
  Operation operation = nullptr;
  std::shared_ptr<void> keepAlive;  // callable listeners only
};

}  // namespace redoubt
