#pragma once
// The tooltip of one round of the run map: its title (with the round's icon when it has one), its
// description, and by its tooltip id the arena modifiers and enemies of a boss round or the
// summary of what a returning visitor brings back.

#include "engine/core/value.h"

namespace skirmada {

// The tooltip definition "Run Map Hover Frame", 1200 x scale wide. tooltip_id "boss" adds the
// round's boss fight (drawing and storing it when the round has none yet): its arena modifiers,
// then its enemy types with the fewest enemies first; "trainer_summary", "investment_summary",
// "scavenger_summary" and "smuggler_summary" add that visitor's summary (undefined, so nothing,
// while he has nothing pending). An empty round_title titles the round with its number only;
// hover_sprite -1 shows no icon and an empty hover_text no description. Defaults: round_title
// and hover_text "", hover_sprite -1, sprite_color 2203876, scale 1.
engine::Value _run_map_hover_frame(const engine::Value& tooltip_id,
                                   const engine::Value& round_number,
                                   const engine::Value& round_title = engine::undefined,
                                   const engine::Value& hover_text = engine::undefined,
                                   const engine::Value& hover_sprite = engine::undefined,
                                   const engine::Value& sprite_color = engine::undefined,
                                   const engine::Value& scale = engine::undefined);

}  // namespace skirmada
