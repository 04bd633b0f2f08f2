#pragma once
// The system's clipboard for text. Without a window there is none: the default clipboard says
// it is not there and holds nothing. The window front end puts the system's in place for as long
// as its window is open; tests put one of their own.

#include <optional>
#include <string>

namespace redoubt {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Whether there is a clipboard at all (false without a window).
  virtual bool Available() const { return false; }
  // The text on it; nothing when it holds none or there is no clipboard.
  virtual std::optional<std::string> Text() const { return std::nullopt; }
  // Puts text on it; false when there is no clipboard or the system refused.
  virtual bool SetText(const std::string& /*text*/) { return false; }

  // The clipboard in use: the one last given to Use, else the absent one.
  static Clipboard& Current();
  // Puts clipboard in use until Use is called again; nullptr goes back to the absent one.
  static void Use(Clipboard* clipboard);
};

// A clipboard held in memory, for tests and tools.
class MemoryClipboard : public Clipboard {
 public:
  bool Available() const override { return true; }
  std::optional<std::string> Text() const override { return text; }
  bool SetText(const std::string& value) override {
    text = value;
    return true;
  }
  std::optional<std::string> text;
};

}  // namespace redoubt
