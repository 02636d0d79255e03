#pragma once
// ASCII character classes. Each predicate judges the first character of a text by its code point
// (the engine's ord: 0 for the empty text); a value that is not a text is judged by the first
// character of its engine text form, so the number 7 counts as "7".

#include "engine/core/value.h"

namespace skirmada {

// 0 to 9.
bool char_is_numeric(const engine::Value& ch);
// a to z.
bool char_is_ascii_lower(const engine::Value& ch);
// A to Z.
bool char_is_ascii_upper(const engine::Value& ch);
bool char_is_ascii_letter(const engine::Value& ch);
bool char_is_ascii_alphanumeric(const engine::Value& ch);
// Anything that is not an ASCII letter or digit: spaces, punctuation, "_", control characters,
// every character beyond ASCII and the empty text.
bool char_is_ascii_special(const engine::Value& ch);

}  // namespace skirmada
