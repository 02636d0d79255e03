#pragma once
// The explorer's canteen ring: one 512 x 512 image per sip count, the canteen-sip icon drawn
// additively once per sip at 100 pixels from the centre (sip i at i x 180 degrees, turned by
// that angle plus 90) on opaque black. Each image is made once and again only when lost.

#include "engine/core/value.h"

namespace skirmada {

// Sip count (as text) -> surface.
inline engine::Value EXPLORER_SURFACES;

// The ring image of the sip count.
double explorer_get_surface(double sips);
// Frees every ring image; a battle's start makes them afresh.
void explorer_surfaces_clear();

}  // namespace skirmada
