#pragma once
// Colour markup: "[c:RRGGBB]" starts a run of text in the colour of the six hexadecimal digits
// (red, green, blue; either case) and "[/c]" ends it, the text after it returning to the
// renderer's own colour. Runs do not nest: between two "[/c]" only the first "[c:" is a tag,
// and a run that is never ended lasts to the end of the text.
//
// Parsed, a text becomes an array of colour entries and text pieces read from first to last: a
// number sets the colour of the pieces after it (-1 the renderer's own colour, any other number
// a colour blue * 65536 + green * 256 + red), a string is a piece drawn right after the one
// before it. A parsed array begins with -1, has a -1 for every "[/c]" and a colour for every tag
// that starts a run; empty pieces are kept.

#include "engine/core/value.h"

namespace skirmada {

// The colour-markup array of the text. The character after the six colour characters (the
// closing "]") is dropped whatever it is; a tag whose colour characters are not hexadecimal
// digits gives -1, the renderer's own colour.
engine::Value _colorstring_parse(const engine::Value& text);
// The text pieces of a colour-markup array joined in order: the text as shown. "" for anything
// that is not an array.
engine::Value _colorstring_to_text(const engine::Value& parts);

}  // namespace skirmada
