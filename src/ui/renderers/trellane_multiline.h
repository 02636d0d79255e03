#pragma once
// Line breaking: a text broken into lines whose measured width fits a width at the scale the
// text is drawn at, measured in the current draw font. A line may end after a space, a newline,
// a zero-width space, a hyphen (unless a space stands before it or the interface language is
// French) and a few CJK marks (一。，、？！：；）); words are never split, and a word wider than
// the width stands alone on its line.
//
// A plain line array is an array of strings. Lines keep the break character that ended them.
// A newline is a " " at the end of the line before it followed by an empty element; the text
// after it goes to the element after that. Every other character stands once in the lines, in
// order, so the lengths of the lines add up to the length of the text. A text that fits whole
// is its own only line, newlines included.
//
// In colour mode the text is colour markup and each line is an array of colour entries and text
// pieces. A colour entry stays with the text that follows it; a line's first text piece loses
// its leading and its last one its trailing whitespace; a newline ends its line as in plain
// mode, with an empty line (one empty piece) of its own, and every line left empty stays as one
// empty piece, so colour line i stands for plain line i of the markup-free text. A text that
// fits whole gives its parsed colour-markup array as its only line.

#include <cstdint>

#include "engine/core/value.h"

namespace skirmada {

// The lines of the text (colour markup when colorstring is true; undefined counts as false) at
// the scale for the width in drawn pixels (undefined: no limit, one line). A text that does not
// fit while the scale or the width is not positive gives no lines.
engine::Value _string_to_multiline_array(const engine::Value& text, const engine::Value& scale,
                                         const engine::Value& width,
                                         const engine::Value& colorstring = engine::undefined);

// Whether a line may end right after the character (the character before it is the empty
// string for the first one).
bool _character_is_line_breakable(const engine::Value& character, const engine::Value& previous);
// The same on code points (0 for no character before).
bool _character_is_line_breakable(uint32_t character, uint32_t previous);

// The text a plain line array stands for: empty elements become newlines, "- " becomes "-",
// " \n" becomes "\n" and runs of spaces become one. The array is not changed.
engine::Value _multiline_array_to_string(const engine::Value& lines);

// Developer check: breaks a sample paragraph of 1,059 characters in the regular font at scale 1
// and width 800 and asserts that the line lengths add up to its length and that the lines turn
// back into it.
void _multiline_string_test();

// The developer check's sample paragraph (one newline, eight hyphenated words).
const engine::Value& _multiline_sample_text();

}  // namespace skirmada
