#pragma once
// Building, reshaping and checking texts. Positions count characters (code points) from 1, as
// the engine's string functions do; values put into a text are written with engine::string.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Fills the positional placeholders "%r" of the template with the values, one after the other,
// in a single pass from left to right: the first "%r" takes the first value, the second the
// second, and so on. Text that a value brings in is never searched again, so a value holding
// "%r" stays as it is. Surplus values change nothing; a "%r" left without a value stays. With no
// values the template comes back unchanged (undefined when there is none).
engine::Value string_interpolate(engine::Args args);
template <class... A>
engine::Value string_interpolate(const engine::Value& tmpl, const A&... values) {
  const engine::Value args[] = {tmpl, engine::Value(values)...};
  return string_interpolate(engine::Args(args, 1 + sizeof...(values)));
}

// Fills the named placeholders of the template, a field name between "{" and "}", with the
// fields of the struct, in a single pass from left to right. The name must match a field
// exactly; a placeholder without a field stays as written, a field without a placeholder is
// ignored, and text that a value brings in (player or server text holding "{name}") is never
// filled in turn.
std::string string_fill(engine::StrArg tmpl, const engine::Value& values);

// Upper-cases the character that starts each word: the first character, and every character
// after a space, a hyphen or an inverted question mark "¿". Nothing else changes.
std::string string_capitalize_first_letters(engine::StrArg text);

// True when every character is "_", a to z or 0 to 9 (the empty text included).
bool string_is_snake_case(engine::StrArg text);

// Reads a whole number written for people: spaces, commas, "+" and "%" are dropped first, then
// the text must be digits with at most a leading "-" ("1,250", "+42", " - 7", "1 000 000"). A
// text that held a "%" anywhere is divided by 100 ("50%" and "%50" give 0.5). Anything else
// (a decimal point, an exponent, letters, a tab) gives undefined. A text with nothing left but
// "" or "-" also gives undefined and echoes "Failed to convert string", the text and "to number.".
engine::Value string_to_number(engine::StrArg text);

// Joins the values with single spaces; an array among them adds its elements joined with
// spaces, one level deep.
std::string to_sentence(engine::Args values);
template <class... A>
std::string to_sentence(const A&... values) {
  const engine::Value args[] = {engine::Value(values)..., engine::undefined};
  return to_sentence(engine::Args(args, sizeof...(values)));
}

}  // namespace skirmada
