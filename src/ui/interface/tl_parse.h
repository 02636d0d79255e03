#pragma once
// Building frames from definitions.

#include "engine/core/value.h"

namespace skirmada {

// Unless the definition already is a frame, constructs a new frame and copies onto it every key
// of the definition whose value is not undefined; then registers the frame with the refresh flag
// (default true) and returns its id.
engine::Value tl_parse(const engine::Value& definition,
                       const engine::Value& refresh = engine::undefined);

}  // namespace skirmada
