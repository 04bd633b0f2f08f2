#pragma once
// An attacker as the reset sees it: removed from the battlefield at once, without the splat it
// leaves when it dies. The attacker's controller implements this.

namespace redoubt {

class IDespawnable {
 public:
  virtual ~IDespawnable() = default;
  virtual void DespawnWithoutSplat() = 0;
};

}  // namespace redoubt
