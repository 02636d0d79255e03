#pragma once
// JSON text of the engine's maps (the older key-value containers addressed by an index).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The map's JSON text, or "{}" when the encoder raises an error (a map that does not exist, one
// that holds itself).
std::string json_encode_safe(const engine::Value& map);
// json_encode_safe with every ".000000" removed from the whole text, so that whole numbers
// written with six zero decimals come out without them.
std::string json_encode_short(const engine::Value& map);

}  // namespace skirmada
