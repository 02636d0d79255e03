#pragma once
// Random picks by weight from engine lists, on the engine's own generator.
//
// Every draw works on a scale of 10000: the weights are rescaled to add up to 10000 and the roll
// is irandom(10000), a whole number from 0 to 10000 inclusive (10001 outcomes). Each entry owns
// the band of rolls from the running total before it up to the total after it; a roll on a
// boundary goes to the later entry. Weights are used as they are (zero, negative, fractional).

#include "engine/core/value.h"

namespace skirmada {

// The index of the drawn weight of a list of weights; 0, without drawing, when the weights add
// up to zero (within the engine's tolerance), an empty list included.
double get_list_index_by_weight(const engine::Value& list);

// The drawn item of a flat list of item, weight pairs; undefined for an empty list. A list of odd
// length is fatal: "List is not structured properly to retrieve weighted items.".
engine::Value get_random_weighted_list_item(const engine::Value& list);

}  // namespace skirmada
