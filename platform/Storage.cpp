#include "platform/Storage.h"

namespace redoubt {

bool Storage::IsPlainName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find('/') != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // A NUL would silently cut the name short at the operating system.
  if (name.find('\0') != std::string_view::npos) return false;
  return true;
}

}  // namespace redoubt
