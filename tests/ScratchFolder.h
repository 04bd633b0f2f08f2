#pragma once
// A fresh, empty folder of one test's own, removed again when the test is over.
//
// It lies under the folder named by TEST_TMPDIR (ctest points that at the build tree's scratch
// folder; a test program run by hand falls back to TMPDIR, then /tmp), is named after the running
// test and made unique by the system, so a second run of the same program, another build tree or
// another checkout testing at once never meets it. std::filesystem::temp_directory_path() is not
// used: it ignores TEST_TMPDIR.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace redoubt::testing {

class ScratchFolder {
 public:
  // Named after the running test (suite and name, parameters included).
  ScratchFolder() : ScratchFolder(CurrentTestName()) {}
  // Named after `label`, for a folder made outside a running test.
  explicit ScratchFolder(const std::string& label) {
    std::string pattern = (Root() / ("redoubt-" + Cleaned(label) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder like " + pattern);
    }
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  operator const std::filesystem::path&() const { return path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }
  std::string String() const { return path.string(); }

  // The folder every scratch folder lies in; made when it is missing.
  static std::filesystem::path Root() {
    std::filesystem::path root = "/tmp";
    for (const char* variable : {"TEST_TMPDIR", "TMPDIR"}) {
      const char* value = std::getenv(variable);
      if (value != nullptr && *value != '\0') {
        root = value;
        break;
      }
    }
    std::filesystem::create_directories(root);
    return root;
  }

 private:
  static std::string CurrentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
  }
  // Letters, digits, dots and dashes only: parameterised names carry slashes.
  static std::string Cleaned(std::string name) {
    for (char& c : name) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
      if (!plain) c = '_';
    }
    return name;
  }

  std::filesystem::path path;
};

}  // namespace redoubt::testing
