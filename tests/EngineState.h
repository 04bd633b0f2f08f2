#pragma once
// The engine's process-wide state back at its defaults: the pointer and back-key state, the shared
// random generator at its default seed, the number formatter's player setting with its caches and
// the clipboard.
//
// A fixture that touches any of them holds one of these as its first member, so the state is
// reset before the fixture is built and again after it is taken down: a test then neither sees
// what an earlier test left nor leaves anything to the next, whatever order the tests run in.

#include "core/NumberFormatter.h"
#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace redoubt::testing {

inline void ResetEngineState() {
  Input::Current() = Input{};
  Random::Shared() = Random{};  // as the process starts
  NumberFormatter::ForceScientific = false;
  NumberFormatter::FormattedNumberCache.clear();
  Clipboard::Use(nullptr);  // no clipboard, as without a window
}

class EngineStateReset {
 public:
  EngineStateReset() { ResetEngineState(); }
  ~EngineStateReset() { ResetEngineState(); }
  EngineStateReset(const EngineStateReset&) = delete;
  EngineStateReset& operator=(const EngineStateReset&) = delete;
};

}  // namespace redoubt::testing
