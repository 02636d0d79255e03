#pragma once
// Numbers as texts of binary digits and back.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The number that a text of binary digits stands for, the first digit the most significant.
// Spaces are ignored; any other character than "1" is a zero digit that still takes a place.
double binary_string_to_real(engine::StrArg text);
// The low 32 bits of the number (its fraction dropped toward zero, negative numbers in two's
// complement) as four groups of eight digits, most significant first, each group followed by one
// space: 36 characters.
std::string real_to_binary_string(const engine::Value& value);

}  // namespace skirmada
