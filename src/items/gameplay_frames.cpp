/*
 * Writes flashes and counters into the properties of an item's sidebar frames, and logs them in a
 * trace beside that. Frames are found by the tag from gameplay_frame_get_id, so an item without
 * frames simply has nothing written. The trace is kept apart from the frames: it is updated for
 * owned items before any room or tag test, which lets it grow where no sidebar exists.
 */
#include "src/items/gameplay_frames.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/world/room.h"
#include "src/combat/dynamic_timers.h"
#include "src/core/text/numberstring.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"

namespace skirmada {

using namespace engine;

namespace {

// Undefined is ruled out before the conversion, so an omitted flag means a relic.
bool trinket(const Value& is_trinket) {
  return !is_trinket.is_undefined() && static_cast<bool>(is_trinket);
}

bool item_owned(const Value& item_id, const Value& is_trinket) {
  return trinket(is_trinket) ? trinket_owned(item_id) : relic_owned(item_id);
}

Value counter_text(const Value& amount, const Value& percent) {
  if (!percent.is_undefined() && static_cast<bool>(percent)) {
    return Value(numberstring_as_percent(amount, 0, true));
  }
  return Value(engine::string(amount));
}

// Every active frame of the owned item flashes for the seconds and its fade; above 0.1 seconds
// the HUD counts them down.
void flash_frames(const Value& item_id, const Value& seconds, const Value& is_trinket) {
  const Value ids = tl_tag_search(gameplay_frame_get_id(item_id, is_trinket));
  for (const Value& id : array_items(ids)) {
    const Value p = tl_get_frame_properties(id);
    if (!p.is_struct_value()) continue;
    // Set, not added, so quick repeats don't pile up: 0.1 seconds with a fade of 0.4 gives 0.5
    // each time.
    struct_set(p, "flash_timer", seconds + struct_get(p, "flash_fade_seconds"));
  }
  // Strictly above, so the default flash and those of the increment start no countdown, while the
  // Fairy Ring's 3 seconds do.
  if (seconds > Value(0.1)) {
    const Value icon = trinket(is_trinket) ? trinket_get_icon(item_id) : relic_get_icon(item_id);
    dynamic_timer_set(item_id, icon, seconds);
  }
}

void trace_flash(const Value& item_id, const Value& seconds) {
  // The two arrays are parallel: entry i of one belongs to entry i of the other, so they must be
  // pushed and cleared together.
  array_push(GAMEPLAY_FRAME_FLASHES, item_id);
  array_push(GAMEPLAY_FRAME_FLASH_DURATIONS, seconds);
}

}  // namespace

Value gameplay_frame_get_id(const Value& item_id, const Value& is_trinket) {
  return Value((trinket(is_trinket) ? "trinket_icon_" : "relic_icon_") + engine::string(item_id));
}

void gameplay_frames_clear() {
  GAMEPLAY_FRAME_COUNTERS = struct_create();
  GAMEPLAY_FRAME_FLASHES = array_create(0);
  GAMEPLAY_FRAME_FLASH_DURATIONS = array_create(0);
}

void gameplay_frame_flash(const Value& item_id, const Value& seconds_arg, const Value& is_trinket) {
  if (!item_owned(item_id, is_trinket)) return;
  const Value seconds = seconds_arg.is_undefined() ? Value(0.1) : seconds_arg;
  trace_flash(item_id, seconds);
  flash_frames(item_id, seconds, is_trinket);
}

void gameplay_frame_set_counter(const Value& item_id, const Value& amount, const Value& percent,
                                const Value& is_trinket) {
  // Zero takes the path below and empties the text; calling the show function directly would print
  // it as a number.
  if (amount != Value(0)) {
    gameplay_frame_show_counter(item_id, amount, percent, is_trinket);
    return;
  }
  const bool owned = item_owned(item_id, is_trinket);
  // Removed here as well as in the reset, because outside the battle and ranch rooms the function
  // returns before reaching it.
  if (owned) struct_remove(GAMEPLAY_FRAME_COUNTERS, engine::string(item_id));
  if (room() != room_battle() && room() != room_ranch()) return;
  if (owned) gameplay_frame_reset_counter(item_id, is_trinket);
}

void gameplay_frame_show_counter(const Value& item_id, const Value& amount, const Value& percent,
                                 const Value& is_trinket) {
  const bool owned = item_owned(item_id, is_trinket);
  if (owned) struct_set(GAMEPLAY_FRAME_COUNTERS, engine::string(item_id), amount);
  if (room() != room_battle() && room() != room_ranch()) return;
  if (!owned) return;
  const Value tag = gameplay_frame_get_id(item_id, is_trinket);
  if (!tl_tag_exists(tag, false)) return;
  const Value text = counter_text(amount, percent);
  const Value ids = tl_tag_search(tag, true, false);
  for (const Value& id : array_items(ids)) {
    const Value p = tl_get_frame_properties(id);
    if (!p.is_struct_value()) continue;
    // The raw number is kept beside the text because the increment reads it back to add to it.
    struct_set(p, "counter", amount);
    struct_set(p, "counter_text", text);
  }
}

void gameplay_frame_reset_counter(const Value& item_id, const Value& is_trinket) {
  struct_remove(GAMEPLAY_FRAME_COUNTERS, engine::string(item_id));
  const Value tag = gameplay_frame_get_id(item_id, is_trinket);
  if (!tl_tag_exists(tag)) return;
  const Value ids = tl_tag_search(tag, true, false);
  for (const Value& id : array_items(ids)) {
    const Value p = tl_get_frame_properties(id);
    if (!p.is_struct_value()) continue;
    struct_set(p, "counter", 0);
    struct_set(p, "counter_text", "");
  }
}

void gameplay_frame_increment_counter(const Value& item_id, const Value& amount_arg,
                                      const Value& maximum, const Value& percent,
                                      const Value& is_trinket) {
  const Value amount = amount_arg.is_undefined() ? Value(1) : amount_arg;
  const bool capped = !maximum.is_undefined();
  // The trace keeps one flash and the running count per call for an owned item.
  if (item_owned(item_id, is_trinket)) {
    const std::string key = engine::string(item_id);
    const Value logged = struct_get(GAMEPLAY_FRAME_COUNTERS, key);
    const Value before = logged.is_undefined() ? Value(0) : logged;
    if (!capped || before < maximum) {
      // From 4 with amount 3 and maximum 5, the sum 7 is cut to 5. The next call finds 5, which is
      // not below the maximum, and logs neither a count nor a flash.
      Value after = before + amount;
      if (capped && after > maximum) after = maximum;
      struct_set(GAMEPLAY_FRAME_COUNTERS, key, after);
      trace_flash(item_id, 0.1);
    }
  }
  const Value tag = gameplay_frame_get_id(item_id, is_trinket);
  if (!tl_tag_exists(tag, false)) return;
  const Value ids = tl_tag_search(tag, true, false);
  for (const Value& id : array_items(ids)) {
    const Value p = tl_get_frame_properties(id);
    if (!p.is_struct_value()) continue;
    if (capped && struct_get(p, "counter") >= maximum) return;
    // Calls flash_frames directly, since gameplay_frame_flash would log a second flash for the
    // same call.
    if (item_owned(item_id, is_trinket)) flash_frames(item_id, 0.1, is_trinket);
    // Adds to the frame's own count, not the trace's, so after the sidebar is built anew the two
    // can differ.
    Value counter = struct_get(p, "counter") + amount;
    if (capped && counter > maximum) counter = maximum;
    struct_set(p, "counter", counter);
    struct_set(p, "counter_text", counter_text(counter, percent));
  }
}

}  // namespace skirmada
