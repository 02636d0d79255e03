#pragma once
// Colour markup in texts: "[c:" with six hexadecimal digits RRGGBB and one closing character
// starts a coloured run, "[/c]" ends it (every occurrence; a run never ended lasts to the end).
// Within a stretch between two ends only the first opening tag counts; a further one is text.
//
// The parsed form is an array of numbers and strings read in order: a number sets the colour
// of the strings after it (-1 the renderer's own colour, any other a colour integer), a string
// is a piece of text. It always begins with -1 and keeps empty pieces.

#include "engine/core/value.h"

namespace skirmada {

// The parsed form of the text, a new array.
engine::Value _colorstring_parse(const engine::Value& text);

// The string pieces of a parsed array joined in order: the text as shown. "" for a value that
// is no array.
engine::Value _colorstring_to_text(const engine::Value& parts);

}  // namespace skirmada
