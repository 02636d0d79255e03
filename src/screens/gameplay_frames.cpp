/*
 * Drives the flash and the counter on an item's sidebar icon. A call to flash, increment or set
 * first checks that the relic is owned or the trinket bound, then updates the global record and
 * last writes into the properties of the frames that carry the item's tag. An increment also runs
 * the flash, and setting 0 is handed to the reset. The counters are keyed by the bare id, while
 * the frame tags carry a prefix.
 */
#include "src/screens/gameplay_frames.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"

namespace skirmada {

using namespace engine;

namespace {

bool item_owned(const Value& item_id, const Value& is_trinket) {
  return static_cast<bool>(is_trinket) ? trinket_owned(item_id) : relic_owned(item_id);
}

// The properties of every frame of the item that exists, active or not (active_only: only the
// active ones), in the order the frames took the tag.
std::vector<Value> item_frame_properties(const Value& item_id, const Value& is_trinket,
                                         bool active_only = false) {
  std::vector<Value> out;
  const Value ids = tl_tag_search(gameplay_frame_get_id(item_id, is_trinket));
  for (const Value& id : array_items(ids)) {
    // Flashes pass over inactive frames; counters are written to them too, so a frame activated
    // later already holds the current number.
    if (active_only && !tl_is_active(id)) continue;
    const Value properties = tl_get_frame_properties(id);
    if (properties.is_struct_value()) out.push_back(properties);
  }
  return out;
}

void frames_show_counter(const Value& item_id, const Value& is_trinket, const Value& value) {
  // Zero becomes empty text, so a cleared counter draws no digit.
  const Value text = value == Value(0) ? Value("") : Value(engine::string(value));
  for (const Value& p : item_frame_properties(item_id, is_trinket)) {
    struct_set(p, "counter", value);
    struct_set(p, "counter_text", text);
  }
}

}  // namespace

Value gameplay_frame_get_id(const Value& item_id, const Value& is_trinket) {
  return Value((static_cast<bool>(is_trinket) ? "trinket_icon_" : "relic_icon_") +
               engine::string(item_id));
}

void gameplay_frames_clear() {
  GAMEPLAY_FRAME_COUNTERS = struct_create();
  GAMEPLAY_FRAME_FLASHES = array_create(0);
  GAMEPLAY_FRAME_FLASH_DURATIONS = array_create(0);
}

void gameplay_frame_flash(const Value& item_id, const Value& duration, const Value& is_trinket) {
  if (!item_owned(item_id, is_trinket)) return;
  const Value seconds = duration.is_undefined() ? Value(0.1) : duration;
  // The two arrays run in parallel: index i of one belongs to index i of the other, so push to
  // both together.
  array_push(GAMEPLAY_FRAME_FLASHES, item_id);
  array_push(GAMEPLAY_FRAME_FLASH_DURATIONS, seconds);
  for (const Value& p : item_frame_properties(item_id, is_trinket, true)) {
    // The timer is overwritten, not added to: a duration of 0.1 with a fade of 0.3 gives 0.4, also
    // when a flash is still running.
    struct_set(p, "flash_timer", seconds + struct_get(p, "flash_fade_seconds"));
  }
}

void gameplay_frame_increment_counter(const Value& relic_id, const Value& amount,
                                      const Value& is_trinket, const Value& maximum) {
  if (!item_owned(relic_id, is_trinket)) return;
  const std::string key = engine::string(relic_id);
  const Value shown = struct_get(GAMEPLAY_FRAME_COUNTERS, key);
  const Value before = shown.is_undefined() ? Value(0) : shown;
  const bool capped = !maximum.is_undefined();
  // With a maximum of 5, a counter at 5 stops here, before the flash; one at 4 raised by 3 reaches
  // 7, is cut to 5 and still flashes.
  if (capped && real_ge(real(before), real(maximum))) return;
  Value value = before + (amount.is_undefined() ? Value(1) : amount);
  if (capped && real_gt(real(value), real(maximum))) value = maximum;
  struct_set(GAMEPLAY_FRAME_COUNTERS, key, value);
  gameplay_frame_flash(relic_id, undefined, is_trinket);
  frames_show_counter(relic_id, is_trinket, value);
}

void gameplay_frame_set_counter(const Value& relic_id, const Value& value,
                                const Value& is_trinket) {
  if (!item_owned(relic_id, is_trinket)) return;
  if (value == Value(0)) {
    gameplay_frame_reset_counter(relic_id, is_trinket);
    return;
  }
  struct_set(GAMEPLAY_FRAME_COUNTERS, engine::string(relic_id), value);
  frames_show_counter(relic_id, is_trinket, value);
}

// Has no ownership check, so the counter of an item already lost can still be cleared.
void gameplay_frame_reset_counter(const Value& relic_id, const Value& is_trinket) {
  struct_remove(GAMEPLAY_FRAME_COUNTERS, engine::string(relic_id));
  frames_show_counter(relic_id, is_trinket, 0);
}

}  // namespace skirmada
