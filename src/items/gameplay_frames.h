#pragma once
// The sidebar's relic and trinket frames: a flash draws the eye to an item's icon when its
// effect fires, and a counter on the icon tells how often it did. Every frame of the item (found
// by its tag, "relic_icon_" or "trinket_icon_" and the id) keeps its `flash_timer`,
// `flash_fade_seconds`, `counter` and `counter_text` in its properties, which its drawing reads;
// these functions only write those fields and never build a frame. A sidebar built anew (a
// battle, a return to the ranch) starts its frames' counters empty.
//
// Beside the frames, each flash of an owned relic or a bound trinket is logged in order with its
// seconds, and the counter asked for each owned item is logged by item id: a trace for tests of
// battles that run without a sidebar. Nothing reads the trace back.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The trace: the item ids flashed, in order, and the seconds of each flash.
inline engine::Value GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
inline engine::Value GAMEPLAY_FRAME_FLASH_DURATIONS = engine::array_create(0);
// The trace: item id -> the counter last asked for it; no entry while none is.
inline engine::Value GAMEPLAY_FRAME_COUNTERS = engine::struct_create();

// The tag of the item's frames: "relic_icon_" or, for a trinket, "trinket_icon_" and the id.
engine::Value gameplay_frame_get_id(const engine::Value& item_id, const engine::Value& is_trinket);
// Empties the trace: the sidebar that showed it is gone.
void gameplay_frames_clear();

// For an owned relic (with is_trinket, a bound trinket) sets the flash timer of each active
// frame of the item to the seconds (default 0.1) plus the frame's fade, replacing what was left;
// above 0.1 seconds also shows the item's icon counting the seconds down in the battle HUD.
// Nothing for an item not owned.
void gameplay_frame_flash(const engine::Value& item_id,
                          const engine::Value& seconds = engine::undefined,
                          const engine::Value& is_trinket = false);
// In the battle and ranch rooms only, for an owned item: shows the amount as the counter of
// every frame of the item, active or not (as a percentage with percent, else the number); 0
// resets the counter. Never flashes.
void gameplay_frame_set_counter(const engine::Value& item_id, const engine::Value& amount,
                                const engine::Value& percent = false,
                                const engine::Value& is_trinket = false);
// The same, except that 0 is shown as a count like any other amount rather than clearing it.
void gameplay_frame_show_counter(const engine::Value& item_id, const engine::Value& amount,
                                 const engine::Value& percent = false,
                                 const engine::Value& is_trinket = false);
// Empties the counter of every frame of the item, active or not, once one of them is active.
void gameplay_frame_reset_counter(const engine::Value& item_id,
                                  const engine::Value& is_trinket = false);
// Adds the amount (default 1) to the counter of every frame of the item, active or not, in tag
// order, never past the maximum (undefined: none), flashing the item once per frame before its
// counter changes; a frame already at the maximum ends the whole call there. No ownership test
// of its own: a lent relic's counter still grows, unflashed.
void gameplay_frame_increment_counter(const engine::Value& item_id,
                                      const engine::Value& amount = engine::undefined,
                                      const engine::Value& maximum = engine::undefined,
                                      const engine::Value& percent = false,
                                      const engine::Value& is_trinket = false);

}  // namespace skirmada
