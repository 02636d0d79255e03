#pragma once
// The UI cursor's press. The cursors of the UI framework follow the mouse; until they exist the
// press is the mouse's.

namespace skirmada {

// True when the UI cursor is pressed this frame.
bool tl_cursor_pressed();

}  // namespace skirmada
