#pragma once
// One dude type's card in the ranch's roster list: icon, tally, name and family chips over its
// stat panel and bonus lines, with a collapsed panel of its synergies under them. A click opens
// its panel and closes every other one; the card can be dragged to a new place in the roster.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// "ranch_dude_" + the dude type id: the card's frame id.
std::string _dude_ranch_frame_id(const engine::Value& dude_type_id);
// The card of the type, collapsed; undefined (logged) for a type that is not registered.
engine::Value dude_type_roster_frame(const engine::Value& dude_type_id);

}  // namespace skirmada
