#pragma once
// The main menu: a window with one entry a page (the missions, the statistics, how to play, the
// change log ...). An entry opens its page's window over the menu; closing that window brings
// the menu back, as the window queue does for every window opened over another.

#include "platform/Component.h"

namespace redoubt {

class MenuPanelController : public Component {
 public:
  // Opens the menu (this component's object is the window root).
  void OpenPanel();
};

}  // namespace redoubt
