#pragma once
// The body of every fuzz target: one check on the input; when it reports broken rules they
// are printed and the run stops, so libFuzzer keeps the input as a crash file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/SaveFileChecks.h"

namespace redoubt::fuzzing {

using Check = Findings (*)(CheckEnvironment&, std::string_view);

inline int Report(const Findings& findings) {
  if (findings.empty()) return 0;
  for (const std::string& finding : findings) std::fprintf(stderr, "Broken rule: %s\n", finding.c_str());
  std::abort();
}

inline int RunCheck(const std::uint8_t* data, std::size_t size, Check check) {
  static CheckEnvironment environment;
  return Report(check(environment, std::string_view(reinterpret_cast<const char*>(data), size)));
}

}  // namespace redoubt::fuzzing
