#pragma once
// Random identifiers of digits and lower-case consonants.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// A random text of `length` characters from "0123456789bcdfghjklmnpqrstvwxz". With letter_first
// (true unless false is given) the first character is one of the twenty consonants. Each
// character takes one draw from the engine's own generator (irandom_range), never from the
// seeded generator. A length of 0 or less gives "". Ids are not checked for uniqueness.
std::string generate_consonumeric_string(const engine::Value& length,
                                         const engine::Value& letter_first = engine::undefined);

}  // namespace skirmada
