#pragma once
// Display names made up for anonymous users: two invented words, each a random prefix joined to
// a random suffix ("Wumpzowee Popish"), never sent to the service.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// "prefix" and "suffix" -> a sorted list of words (the map owns the lists).
inline engine::Value RANDOM_ALIAS_CATEGORY_MAP;
// The shortest and longest accepted name, in characters, the space included.
inline engine::Value RANDOM_ALIAS_CHARACTER_MIN = 3;
inline engine::Value RANDOM_ALIAS_CHARACTER_LIMIT = 20;

// Builds the two word lists and the limits; the client's start-up calls it once.
void tandry_init_random_aliases();
// Draws prefix, suffix, prefix, suffix until the joined, lower-cased name (runs of one letter cut
// to two) fits the limits, and returns it with each word capitalised.
std::string tandry_generate_random_alias();
// The run shortening of a candidate: every run of three or more identical characters is cut
// back to its first two.
std::string tandry_random_alias_squeeze(std::string text);

}  // namespace skirmada
