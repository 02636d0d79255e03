#pragma once
// A floating number or word built as a UI frame: it glides 30 GUI pixels up (or down) from a GUI
// point with an ease-out over 0.7 s of the UI clock, fades over its last quarter and removes
// itself; a coloured dot may follow the text.

#include "engine/core/value.h"

namespace skirmada {

// The text (any value, as its string) at the GUI point (x, y) in the colour, at the scale (1),
// with a dot of the colour after it when dot (false), moving down when downward (false).
void popup_text_spawn(const engine::Value& x, const engine::Value& y, const engine::Value& text,
                      const engine::Value& colour, const engine::Value& scale = engine::undefined,
                      const engine::Value& dot = engine::undefined,
                      const engine::Value& downward = engine::undefined);

}  // namespace skirmada
