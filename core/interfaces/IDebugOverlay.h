#pragma once
// The debug overlay as the options panel sees it: the overlay's controller implements this, so
// the session does not depend on the diagnostics code.

namespace redoubt {

class IDebugOverlay {
 public:
  virtual ~IDebugOverlay() = default;
  virtual void SetDebugMode(bool on) = 0;
};

}  // namespace redoubt
