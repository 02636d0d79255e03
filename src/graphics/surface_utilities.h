#pragma once
// Keeping a cached surface alive: renewing it at a wanted size, and freeing it.

#include "engine/core/value.h"

namespace skirmada {

// A surface of the given size: a new one when the given surface does not exist (or is -1), the
// given one resized in place when its size differs, else the given one.
double surface_verify(const engine::Value& surface, double width, double height);

// Frees the surface when the value is not -1 and the surface exists; always returns -1, for the
// owner to store in place of its handle.
double surface_purge(const engine::Value& surface);

}  // namespace skirmada
