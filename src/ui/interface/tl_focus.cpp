#include "src/ui/interface/tl_focus.h"

#include "src/ui/core/trellane_frames.h"

namespace skirmada {

bool tl_has_focus_frame() { return TRELLANEFRAMES && !TRELLANEFRAMES->focus_frame.is_undefined(); }

}  // namespace skirmada
