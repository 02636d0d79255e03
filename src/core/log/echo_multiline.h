#pragma once
// Multi-line echo: a nested struct or array printed one member or element a line, indented by
// nesting level, every line through echo (so nothing is printed while echo is off).
//
// A struct's members are indented by (depth + 1) units of two spaces, an array's elements by
// depth units; a nested value is printed at its parent's depth plus 2. Entries but the last end
// in ","; the lines that close a nested struct or array ("}," and "],") and an empty struct
// member (" : {},") always do. A top-level struct is framed by "{" and "}"; an array is never
// framed by brackets of its own.
//
// A struct or array that contains itself is not followed into again: the repeated entry is
// printed as "<recursive>", so such a value prints in finitely many lines.

#include "engine/core/value.h"

namespace skirmada {

// Prints the value (a struct or array over several lines, anything else as one echo line).
// Returns false when echo is off; otherwise nothing.
engine::Value echo_multiline(const engine::Value& value);

// Prints the members of a struct at a depth (default 0: with the framing braces).
void struct_echo_multiline(const engine::Value& s, const engine::Value& depth = engine::undefined);

// Prints the elements of an array at a depth (default 0).
void array_echo_multiline(const engine::Value& array,
                          const engine::Value& depth = engine::undefined);

}  // namespace skirmada
