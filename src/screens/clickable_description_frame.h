#pragma once
// The description of a thing (a relic, a trinket, a consumable, an enemy trait or an arena
// modifier) as a frame of its own, in its least form: its description text with its values
// filled and coloured, wrapped to the frame's width. Its glossary terms do not open popups yet.

#include "engine/core/value.h"

namespace skirmada {

// The description frame of the trinket, the consumable, the trait, the arena modifier or else
// the relic for the tier, at the text scale; the two whole numbers and the last flag are taken
// and not used yet.
engine::Value clickable_description_frame(const engine::Value& thing_id,
                                          const engine::Value& tier = engine::undefined,
                                          const engine::Value& text_scale = engine::undefined,
                                          const engine::Value& = engine::undefined,
                                          const engine::Value& = engine::undefined,
                                          const engine::Value& = engine::undefined);

}  // namespace skirmada
