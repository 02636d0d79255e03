#pragma once
// The cards that show a dude type's synergies wherever a type is explained in detail: plain
// frame definitions that the calling screen places among its own cells. Each card holds the
// synergy's name, its indicator to the right of the name (left out in the collection room) and
// its filled description. Names and descriptions follow "language_change", text indicators
// follow "dude_tally_change"; a card whose synergy has glossary terms opens the type's glossary
// popup when clicked.

#include "engine/core/value.h"

namespace skirmada {

// Cream of the names and text indicators, RGB (248, 233, 211).
inline constexpr double SYNERGY_NAME_COLOR = 13887992;
// Amber of the descriptions, RGB (228, 160, 33).
inline constexpr double SYNERGY_DESCRIPTION_COLOR = 2203876;
// The cards' background: RGB (4, 4, 4) in the dark interface, RGB (74, 0, 0) otherwise.
inline constexpr double SYNERGY_CARD_COLOR_DARK = 263172;
inline constexpr double SYNERGY_CARD_COLOR = 74;

// The column of the DudeType record's synergies, one card per slot in slot order, or undefined
// for a type without synergies. height (-1 when undefined: from the content; 0: fill) is the
// height of the list and of every card. The header font and tooltip scale are read once.
engine::Value synergies_frame(const engine::Value& dude_type,
                              const engine::Value& height = engine::undefined);

// The indicator of one Synergy record, or undefined when it has no indicator_value: a text
// indicator (style 0 and any other style but 1) showing a fresh result of the method and
// refreshed on every "dude_tally_change", or a sprite indicator (style 1), white for a true
// result and black for a false one, fixed as built.
engine::Value synergy_indicator_frame(const engine::Value& synergy);

}  // namespace skirmada
