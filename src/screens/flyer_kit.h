#pragma once
// The frames of the round scoreboard, the roster sidebar, the collectibles and the dude model
// that the flyer chooser and its cards build on, in their least form: plain frame definitions
// that show what each names (a dude's picture, its stats, families and star badge). The full
// frames come with their own screens; each function keeps its final name and arguments. The
// synergy cards are in synergy_frames.h, the UI kit's headers and filigree in skd_ui_kit.h,
// its backgrounds in background_renderer.h.

#include "engine/core/value.h"
#include "src/meta/collectibles/collectible_status_badge.h"  // the star badge
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/synergy_frames.h"

namespace skirmada {

// Draws frame `image` of the dude type's sprite, untinted and opaque, uniformly scaled so that
// its bounding box (right - left by bottom - top) fits width x height, the box's centre on
// (x, y); the x scale multiplies the horizontal scale (-1 faces left). The dude floats by the UI
// clock t: 10 sin(0.7t + offset) sideways and 10 sin(0.9t + offset + 20) up and down, both times
// the scale (the sideways drift not mirrored), turned by 5 sin(0.3t + offset) degrees about its
// origin.
void dude_sprite_draw_to_fit(const engine::Value& dude_type_id, const engine::Value& image,
                             double x, double y, double width, double height,
                             double timer_offset = 0, double xscale = 1);
// The attachment that reopens the last fight's scoreboard: a 120-pixel icon button on the host's
// top-left corner whose press opens the scoreboard popup; undefined (which an attachment list
// skips) without scoreboard data, in round 1, and in a battle that is not at its victory or
// loss screens.
engine::Value prior_scoreboard_button();
// The popup "LAST BATTLE": the header, the last fight's enemy types (the fewest first) and the
// roster's scoreboard table.
void scoreboard_prior_spawn();
// The type's stat panel "Dude Stats Frame" of the given width (default 0, the parent's full
// width): one cell per stat that is not at its neutral value, in centred rows, rebuilt on every
// "dude_stats_update". Definition values with using_defaults or while the roster holds no dude
// of the type, else the stat template's current ones.
engine::Value dude_roster_stats_frame(const engine::Value& dude_type_id,
                                      const engine::Value& width = engine::undefined,
                                      const engine::Value& using_defaults = engine::undefined);
// The row of the type's family chips, each its icon, its name (show_names) and the number of
// roster dudes in the family (show_counts; left out at 0 and while the ensemble selector is
// open), on the background colour (default #171717 in the dark interface, #790007 otherwise).
// Interactive chips show the family card on hover and open it larger on a click, for the tier
// (default TIER). Undefined for a type without families.
engine::Value dude_type_tags_frame(const engine::Value& dude_type_id,
                                   const engine::Value& scale = engine::undefined,
                                   const engine::Value& background_color = engine::undefined,
                                   const engine::Value& padding = engine::undefined,
                                   const engine::Value& interactive = engine::undefined,
                                   const engine::Value& show_names = engine::undefined,
                                   const engine::Value& show_counts = engine::undefined,
                                   const engine::Value& tier = engine::undefined);

}  // namespace skirmada
