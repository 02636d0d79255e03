#pragma once
// The frames of the UI kit, the round scoreboard, the roster sidebar, the collectibles and the
// dude model that the flyer chooser and its cards build on, in their least form: plain frame
// definitions that show what each names (a header line, a filigree strip, a button background,
// a dude's picture, its stats, families, star badge and synergies). The full frames come with
// their own screens; each function keeps its final name and arguments. Also the chooser's reroll
// test, until the flyer offers answer it.

#include "engine/core/value.h"

namespace skirmada {

// The width in GUI pixels of a flyer card, which the other reward screens share; the settings
// set it when they are applied. Kept here until the flyer offers declare it beside the posted
// flyers.
inline engine::Value FLYER_WIDTH = 900;

// Height in GUI pixels of a horizontal filigree strip.
inline engine::Value FILIGREE_PIXELS = 16;

// A header line: the text in the header font at its base scale, cream, centred.
engine::Value header_frame(const engine::Value& text);
// "Header Container" holding the "Header" frame (backing fill, then the text with its shadow
// colour), a filigree strip in the filigree colour attached under it.
engine::Value header_with_filigree_backing(const engine::Value& text, const engine::Value& width,
                                           const engine::Value& filigree_color,
                                           const engine::Value& text_color,
                                           const engine::Value& shadow_color,
                                           const engine::Value& backing_color,
                                           const engine::Value& text_scale = 1);
// A strip FILIGREE_PIXELS high of the width (a share of the parent, or pixels) and colour.
engine::Value horizontal_filigree_frame(const engine::Value& width,
                                        const engine::Value& color = 2203876);
// A rounded button background that lightens while the frame is hovered.
engine::Value button_background_renderer();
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

// Whether a reroll can show other dude types: more than 3 dude types that are neither posted,
// temporary nor without families. The flyer offers' own test replaces it.
bool flyer_chooser_can_reroll();

}  // namespace skirmada
