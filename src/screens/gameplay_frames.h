#pragma once
// The sidebar's relic and trinket frames: a flash draws the eye to an item's icon when its
// effect fires, and a counter on the icon tells how often it did. Every frame of the item (found
// by its tag, "relic_icon_" or "trinket_icon_" and the id) keeps its `flash_timer`, `counter`
// and `counter_text` in its properties, which its drawing reads; each flash of an owned relic or
// a bound trinket is also recorded in order, with its duration, and the counters are kept by
// item id. Both records belong to the sidebar that shows them: a sidebar built anew (a battle, a
// return to the ranch) starts them empty.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The item ids flashed, in order, and the duration of each flash.
inline engine::Value GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
inline engine::Value GAMEPLAY_FRAME_FLASH_DURATIONS = engine::array_create(0);
// Item id -> the counter its frame shows; no entry while none is shown.
inline engine::Value GAMEPLAY_FRAME_COUNTERS = engine::struct_create();

// The tag of the item's frames: "relic_icon_" or, for a trinket, "trinket_icon_" and the id.
engine::Value gameplay_frame_get_id(const engine::Value& item_id, const engine::Value& is_trinket);
// Empties the counters and the flashes recorded: the sidebar that showed them is gone.
void gameplay_frames_clear();

// Flashes the item's frame for the duration (default 0.1 s): a relic's, nothing unless the
// relic is owned; with is_trinket true a trinket's, nothing unless it is bound.
void gameplay_frame_flash(const engine::Value& item_id,
                          const engine::Value& duration = engine::undefined,
                          const engine::Value& is_trinket = false);
// Adds the amount (default 1) to the owned relic's counter and flashes its frame; nothing for a
// relic that is not owned. With is_trinket true the same for a bound trinket. With a maximum the
// counter stops there: once it has reached it, nothing changes and nothing flashes.
void gameplay_frame_increment_counter(const engine::Value& relic_id,
                                      const engine::Value& amount = engine::undefined,
                                      const engine::Value& is_trinket = false,
                                      const engine::Value& maximum = engine::undefined);
// Shows the value as the owned relic's counter (with is_trinket true, the bound trinket's); 0
// clears it; nothing for an item not owned.
void gameplay_frame_set_counter(const engine::Value& relic_id, const engine::Value& value,
                                const engine::Value& is_trinket = false);
// Clears the relic's counter (with is_trinket true, the trinket's).
void gameplay_frame_reset_counter(const engine::Value& relic_id,
                                  const engine::Value& is_trinket = false);

}  // namespace skirmada
