#pragma once
// Random numeric ids that a struct does not use yet.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The decimal text of a whole number from 0 to max, drawn by the engine's own generator, that is
// not a variable name of `existing`. Past the 100th draw of one call each further draw echoes
// "Unique ID space is too constrained."; the 1001st ends the program with "Unable to generate
// unique ID. Not enough available IDs.". The id is not recorded anywhere.
std::string unique_id_generate_random(const engine::Value& existing, const engine::Value& max);

}  // namespace skirmada
