#pragma once
// The right item sidebar of the ranch and battle screens: its sizes, which also size the top
// bar, the sizing rule that fits them to the GUI and the item count, and its open flag.

#include "engine/core/value.h"
#include "src/ranch/ranch_sidebar_sizes.h"

namespace skirmada {

inline engine::Value GAMEPLAY_SIDEBAR_ICON_SIZE = 110;
inline engine::Value GAMEPLAY_SIDEBAR_OPEN = true;
inline engine::Value NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON = 10;
inline engine::Value GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = 16;
inline engine::Value GAMEPLAY_SIDEBAR_GAP = 10;

// Fits RANCH_TOP_BAR_HEIGHT, GAMEPLAY_SIDEBAR_ICON_SIZE and GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN to
// the GUI, starting again from 124, 110 and 16: a GUI wider than 1.1 × the safe width (or
// higher than 1.05 × the safe height) takes larger icons, a wide one a higher top bar; with
// adaptive icons past 40 items the icons shrink (0.8 at 90 items, further beyond); then as many
// icons as fit go into a column below the top bar and grow back to fill it. At least one icon
// per column, at least one pixel each.
void gameplay_sidebar_refresh_sizes();
// GAMEPLAY_SIDEBAR_OPEN true while fewer relics than NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON are
// owned; otherwise unchanged.
void gameplay_sidebar_refresh_open();
// "gameplay_right_sidebar": a row of columns of the icons of every item acquired (relics,
// trinkets and foods eaten, in ITEM_ACQUISITION_ORDER, GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN to a
// column, the first column the rightmost), active while the sidebar is open; it builds its
// columns when created and again on "resolution_change", "right_sidebar_populate" and
// "relic_purchase". Undefined without any item. A new sidebar's icons start their counters and
// flashes anew; an icon built again by one of those events starts from the count it showed.
engine::Value gameplay_right_sidebar_frame();
// The button that folds the sidebar away and back (its arrow turned while folded), or undefined
// while fewer than NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON relics are owned.
engine::Value gameplay_right_sidebar_collapse_button();
// The flash of a sidebar item frame (a frame whose properties hold `flash_timer` and
// `flash_fade_seconds`): the panel colour merged toward 13887992, fully while the timer is at or
// above the fade and by timer / fade during it; the timer then counts down by SLOMO_SECONDS.
// Without a running flash the panel colour as it is.
double gameplay_item_frame_flash_colour(const engine::Value& frame, double panel);
// Draws the frame's `counter_text` (nothing when empty) in the outline font, right- and
// bottom-aligned at the canvas's right edge and 5 below its bottom, at FONT_HEADER_BASE_SCALE
// x 0.5 in the large interface and x 0.45 otherwise, in 13887992.
void gameplay_item_frame_draw_counter(const engine::Value& frame);
// The badge of a dude type's icon on the top-left corner of an item frame (0.44 of its edge box,
// 2 beyond the corner); undefined without a dude type.
engine::Value _dude_type_attachment_frame(const engine::Value& dude_type_id);
// A trinket's tile of the edge (undefined: GAMEPLAY_SIDEBAR_ICON_SIZE): its icon fitted to the
// inner 80 percent on a framed plate that flashes, its counter, the badge of the dude type that
// wields it (undefined: its wielder in the run) unless show_badge is false, its tooltip on hover
// and its summary on a click, and the trinket's frame callbacks as its own; tagged
// "trinket_icon_" and the trinket id.
engine::Value trinket_gameplay_frame(const engine::Value& trinket_id,
                                     const engine::Value& size = engine::undefined,
                                     const engine::Value& dude_type_id = engine::undefined,
                                     const engine::Value& show_badge = engine::undefined);
// An eaten meal's tile of the edge (undefined: GAMEPLAY_SIDEBAR_ICON_SIZE) on a gold plate: the
// icon of its food type, the badge of the dude type that ate it unless show_badge is false, its
// card on hover and, larger, as a popup on a click. Without a record the meal stored under the
// id; a meal not stored shows the plate alone.
engine::Value food_gameplay_frame(const engine::Value& food_id,
                                  const engine::Value& size = engine::undefined,
                                  const engine::Value& food = engine::undefined,
                                  const engine::Value& show_badge = engine::undefined);

}  // namespace skirmada
