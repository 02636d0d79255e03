#pragma once
// The background of a consumable slot of the hotbar. The slot's gold border and its hover light
// come with the combat HUD; until then the slot is a rounded background that darkens while the
// shared consumable cooldown runs.

#include "engine/core/value.h"

namespace skirmada {

// A rounded-rectangle renderer over the frame's edge box; with darken (default true) its colour
// is darker while CONSUMABLE_COOLDOWN_TIMER is above 0.
engine::Value hotbar_background_renderer(const engine::Value& darken = engine::undefined);

}  // namespace skirmada
