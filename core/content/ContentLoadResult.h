#pragma once
// The outcome of reading a content set: every problem found, each naming the file, the asset
// and the field. Start-up reports Message() and stops when it is not Ok().

#include <string>
#include <vector>

namespace redoubt {

struct ContentLoadResult {
  std::vector<std::string> errors;

  bool Ok() const { return errors.empty(); }
  explicit operator bool() const { return Ok(); }
  // The first problem, or "" when there is none.
  std::string Message() const { return errors.empty() ? std::string() : errors.front(); }
};

}  // namespace redoubt
