#pragma once
// The program's flags: parsed into Options, with a usage text and clear errors for bad input.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace redoubt {

struct Options {
  bool showHelp = false;
  bool showVersion = false;
  bool headless = false;
  double seconds = 0.0;            // headless: how long to run, in game seconds
  std::optional<std::uint32_t> seed;
  std::optional<std::string> dataDirectory;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the flags were understood
  bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace redoubt
