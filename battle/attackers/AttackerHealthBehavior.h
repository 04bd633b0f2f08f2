#pragma once
// The attacker's health; setting it to 0 or below tells the killed listeners (the controller's
// death sequence) at once, inside the setter.

#include <vector>

#include "platform/Component.h"

namespace redoubt {

class AttackerHealthBehavior : public Component {
 public:
  // A parameterless listener: target and the function that calls it.
  struct KilledListener {
    void* target = nullptr;
    void (*call)(void*) = nullptr;
    bool operator==(const KilledListener&) const = default;
  };

  AttackerHealthBehavior() { attackerKilledDelegate.reserve(2); }

  int Health() const { return health; }
  void SetHealth(int value);

  // Listeners are added on every activation of a pooled attacker; the reserved room keeps
  // that free of allocations.
  template <auto Method, class T>
  void AddKilledListener(T* target) {
    attackerKilledDelegate.push_back({target, [](void* t) { (static_cast<T*>(t)->*Method)(); }});
  }
  template <class T>
  void RemoveKilledListeners(T* target) {
    std::erase_if(attackerKilledDelegate, [target](const KilledListener& l) { return l.target == target; });
  }

  int health = 1;
  std::vector<KilledListener> attackerKilledDelegate;
};

}  // namespace redoubt
