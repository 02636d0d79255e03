#pragma once
// The UI focus as other code asks about it.

namespace skirmada {

// True when some frame holds the focus (the registry's focus_frame is set); false otherwise,
// also before the registry exists.
bool tl_has_focus_frame();

}  // namespace skirmada
