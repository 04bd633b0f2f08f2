#pragma once
// The whole content of a file the program wrote, or an empty text when there is none.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace redoubt::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace redoubt::testing
