#pragma once
// Random filler text for developer tests of text layout.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Words of 1 to 6 random consonants and digits (each beginning with a consonant), separated by
// single spaces; about 15 % of the spaces follow a ".", "?" or "!". The text is about `length`
// characters long: each word's length is drawn before its separator is counted, so it may come
// out one or two characters longer. A length of 0 or less, or one that is not
// finite, gives "". Draws from the engine's
// shared generator, so the same seed gives the same text.
std::string generate_garbage_text(const engine::Value& length);

}  // namespace skirmada
