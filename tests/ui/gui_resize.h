#pragma once
// The window changing size under a screen, as tests make it: the GUI set to a new size around
// its middle and the "resolution_change" the game emits for every change, with the GUI as it
// was put back once the test is done with it.

#include "src/graphics/resolution.h"
#include "src/ui/core/trellane_events.h"

namespace skirmada::testing {

// Sets the GUI to width x height, centred on its middle, and emits "resolution_change"; the
// frames it moves are laid out again on the next game frame.
inline void gui_resize(double width, double height) {
  GUIWIDTH = width;
  GUIHEIGHT = height;
  GUI_XCENTER = width / 2;
  GUI_YCENTER = height / 2;
  tl_event_emit("resolution_change");
}

// The GUI's size and centre as they are when this is made, put back when it goes (without an
// event: the test is over with the screen by then).
class GuiSizeKept {
 public:
  GuiSizeKept() = default;
  GuiSizeKept(const GuiSizeKept&) = delete;
  GuiSizeKept& operator=(const GuiSizeKept&) = delete;
  ~GuiSizeKept() {
    GUIWIDTH = width_;
    GUIHEIGHT = height_;
    GUI_XCENTER = xcenter_;
    GUI_YCENTER = ycenter_;
  }

 private:
  double width_ = GUIWIDTH;
  double height_ = GUIHEIGHT;
  double xcenter_ = GUI_XCENTER;
  double ycenter_ = GUI_YCENTER;
};

}  // namespace skirmada::testing
