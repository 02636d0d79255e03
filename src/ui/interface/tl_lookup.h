#pragma once
// Finding frames and their properties by id, and the shared do-nothing handler.

#include "engine/core/value.h"

namespace skirmada {

class Trellane;

// The shared function that takes any arguments and does nothing, as a value: the default of
// most of a frame's handlers.
const engine::Value& noop();

// False for an undefined id; otherwise asserts that the id is a string ("Trellane ID must be a
// string.") and answers whether a frame is registered under it.
bool tl_exists(const engine::Value& id);

// The frame registered under the id, or undefined (also for an undefined id). The id is the
// member name as it stands, with no check; the registry is asked on every call, so a frame
// destroyed since is not found.
engine::Value tl_get_frame(const engine::Value& id);

// The registered frame's properties (the same value, not a copy, which may itself be
// undefined), or undefined when no frame is registered under the id. The id goes through
// tl_exists first, so an id that is defined but no string fails its assertion.
engine::Value tl_get_frame_properties(const engine::Value& id);

// The same as a C++ pointer, or nullptr.
Trellane* tl_frame(const engine::Value& id);

}  // namespace skirmada
