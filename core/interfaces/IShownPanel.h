#pragma once
// A panel that a window front end keeps open all the time (the options and bonus panels):
// the window opens it once the settings and the save have been read.

namespace redoubt {

class IShownPanel {
 public:
  virtual ~IShownPanel() = default;
  // Shows the live state on the panel's widgets and announces the panel as opened.
  virtual void OpenPanel() = 0;
};

}  // namespace redoubt
