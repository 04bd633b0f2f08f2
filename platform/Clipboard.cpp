/*
 * Current follows a pointer that Use sets without owning, so a clipboard must outlive its use.
 */
#include "platform/Clipboard.h"

namespace redoubt {
namespace {

Clipboard* clipboardInUse = nullptr;

}  // namespace

Clipboard& Clipboard::Current() {
  static Clipboard absent;
  return clipboardInUse ? *clipboardInUse : absent;
}

void Clipboard::Use(Clipboard* clipboard) { clipboardInUse = clipboard; }

}  // namespace redoubt
