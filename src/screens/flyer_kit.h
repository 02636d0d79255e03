#pragma once
// The frames of the round scoreboard, the roster sidebar, the collectibles and the dude model
// that the flyer chooser and its cards build on, in their least form: plain frame definitions
// that show what each names (a dude's picture, its stats, families, star badge and synergies).
// The full frames come with their own screens; each function keeps its final name and
// arguments. The UI kit's headers and filigree are in skd_ui_kit.h, its backgrounds in
// background_renderer.h.

#include "engine/core/value.h"
#include "src/screens/background_renderer.h"
#include "src/screens/skd_ui_kit.h"

namespace skirmada {

// Draws the dude type's sprite fitted into the box of width x height centred on x, y, bobbing
// up and down with the UI clock shifted by the timer offset; an x scale of -1 faces left.
void dude_sprite_draw_to_fit(const engine::Value& dude_type_id, const engine::Value& image,
                             double x, double y, double width, double height,
                             double timer_offset = 0, double xscale = 1);
// The attachment that reopens the last fight's scoreboard: present (a button frame
// "prior_scoreboard_button") only while scoreboard data exists, otherwise undefined, which an
// attachment list skips.
engine::Value prior_scoreboard_button();
// The type's stat rows: a row for each of the first five stats of its stat template that are
// not 0, "stat value".
engine::Value dude_roster_stats_frame(const engine::Value& dude_type_id,
                                      const engine::Value& = engine::undefined,
                                      const engine::Value& = engine::undefined);
// The row of the type's family names in the tint colour.
engine::Value dude_type_tags_frame(const engine::Value& dude_type_id,
                                   const engine::Value& scale = 1,
                                   const engine::Value& tint = 16777215);
// The star badge of the item for the tier: a cream disc.
engine::Value collectibles_item_status_frame(const engine::Value& item_id,
                                             const engine::Value& scale = 1,
                                             const engine::Value& tier = engine::undefined);
// The type's synergies, one line each (their name texts).
engine::Value synergies_frame(const engine::Value& dude_type,
                              const engine::Value& = engine::undefined);

}  // namespace skirmada
