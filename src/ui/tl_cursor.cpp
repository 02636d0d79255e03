/*
 * Answers the press query from the engine's left mouse button alone.
 */
#include "src/ui/tl_cursor.h"

#include "engine/input/mouse.h"

namespace skirmada {

using namespace engine;

bool tl_cursor_pressed() { return mouse_check_button_pressed(mb_left); }

}  // namespace skirmada
