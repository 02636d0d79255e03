#pragma once
// Switching the drawing target between custom surfaces without nesting: these two hold at most
// one level of the engine's target stack, and never push or pop the application surface or -1.

#include "engine/core/value.h"

namespace skirmada {

// The current target (surface_get_target); when it is a custom surface (neither
// application_surface nor -1) it is popped first. Returns what it read in every case.
double surface_target_end();
// Ends the current custom target, then pushes the surface unless it is application_surface or
// -1, so that setting a second surface replaces the first.
void surface_target_set(double surface);

}  // namespace skirmada
