#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace redoubt {

namespace {

bool ParseSeconds(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

bool ParseSeed(const std::string& text, std::uint32_t& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string UsageText() {
  return "Usage: redoubt [options]\n"
         "  (no options)            open the game window\n"
         "  --headless              run the game without a window, at a fixed 1/60 s per frame\n"
         "  --seconds N             headless: run N seconds of game time, then quit (required)\n"
         "  --seed S                seed of the shared random numbers (0 to 4294967295)\n"
         "  --data-dir DIR          folder for save files and settings instead of the default\n"
         "  --version               print the game's version and exit\n"
         "  --help                  print this text and exit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  bool secondsGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        result.error = "missing value after " + flag;
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      options.showHelp = true;
    } else if (flag == "--version") {
      options.showVersion = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--seconds") {
      if (!value(text)) return result;
      if (!ParseSeconds(text, options.seconds)) {
        result.error = "--seconds needs a number of seconds of 0 or more, not \"" + text + "\"";
        return result;
      }
      secondsGiven = true;
    } else if (flag == "--seed") {
      if (!value(text)) return result;
      std::uint32_t seed = 0;
      if (!ParseSeed(text, seed)) {
        result.error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
        return result;
      }
      options.seed = seed;
    } else if (flag == "--data-dir") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      options.dataDirectory = text;
    } else {
      result.error = "unknown option \"" + flag + "\"";
      return result;
    }
  }
  if (options.showHelp || options.showVersion) return result;
  if (options.headless && !secondsGiven) {
    result.error = "--headless needs --seconds N";
  } else if (!options.headless && secondsGiven) {
    result.error = "--seconds is only for --headless runs";
  }
  return result;
}

}  // namespace redoubt
