#pragma once
// Breaking a text into lines that fit a width at the scale it will be drawn at, measured with
// the current draw font.
//
// A line may end after a space (which it keeps, so the line lengths add up to the text's) and
// at a newline (the line before it ends with one space and is followed by an empty line; the
// text after it goes to the next). Words are never split: a word wider than the width stands
// alone on its line. The other break rules of the languages (hyphens, the CJK marks, zero-width
// spaces) come with the line breaking of the text renderer.
//
// Colour mode takes a text with colour markup and gives one array of parts per line (the parsed
// form of _colorstring_parse): each colour entry stays with the word that follows it, the line's
// first text piece loses its leading and its last piece its trailing white space, and a line
// without pieces is dropped.

#include "engine/core/value.h"

namespace skirmada {

// The lines of the text: one line holding the text itself (colour mode: its parsed array) when
// no width is given or the whole text is narrower than width / scale; no lines when it is not
// and the scale or the width is not positive.
engine::Value _string_to_multiline_array(const engine::Value& text, const engine::Value& scale,
                                         const engine::Value& width,
                                         const engine::Value& colorstring = engine::undefined);

}  // namespace skirmada
