#pragma once
// The system's clipboard through SDL; usable while SDL's video is open.

#include "platform/Clipboard.h"

namespace redoubt {

class SystemClipboard : public Clipboard {
 public:
  bool Available() const override;
  std::optional<std::string> Text() const override;
  bool SetText(const std::string& text) override;
};

}  // namespace redoubt
