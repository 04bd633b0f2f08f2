#pragma once
// The usage-analytics service as the game reports to it: named custom events with one key and
// value each ("Wave Reached" with "wave"). The game's own implementation keeps them in a local
// log in the data folder; nothing is sent anywhere.

#include <string_view>

namespace redoubt {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void CustomEvent(std::string_view eventName, std::string_view key, int value) = 0;
};

}  // namespace redoubt
