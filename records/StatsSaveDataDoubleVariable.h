#pragma once
// One statistic of type double: the name of its shared value and the value.

#include <string>

namespace redoubt {

struct StatsSaveDataDoubleVariable {
  std::string key;
  double value = 0.0;

  // The file members in file order; the save reader and writer both walk this list.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("key", self.key);
    visit("value", self.value);
  }
};

}  // namespace redoubt
