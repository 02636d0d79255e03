#include "src/screens/gameplay_frames.h"

#include <string>

#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"

namespace skirmada {

using namespace engine;

void gameplay_frame_flash(const Value& item_id, const Value& duration, const Value& is_trinket) {
  if (static_cast<bool>(is_trinket) ? !trinket_owned(item_id) : !relic_owned(item_id)) return;
  array_push(GAMEPLAY_FRAME_FLASHES, item_id);
  array_push(GAMEPLAY_FRAME_FLASH_DURATIONS, duration.is_undefined() ? Value(0.1) : duration);
}

namespace {

bool item_owned(const Value& item_id, const Value& is_trinket) {
  return static_cast<bool>(is_trinket) ? trinket_owned(item_id) : relic_owned(item_id);
}

}  // namespace

void gameplay_frame_increment_counter(const Value& relic_id, const Value& amount,
                                      const Value& is_trinket) {
  if (!item_owned(relic_id, is_trinket)) return;
  const std::string key = engine::string(relic_id);
  const Value shown = struct_get(GAMEPLAY_FRAME_COUNTERS, key);
  struct_set(
      GAMEPLAY_FRAME_COUNTERS, key,
      (shown.is_undefined() ? Value(0) : shown) + (amount.is_undefined() ? Value(1) : amount));
  gameplay_frame_flash(relic_id, undefined, is_trinket);
}

void gameplay_frame_set_counter(const Value& relic_id, const Value& value,
                                const Value& is_trinket) {
  if (!item_owned(relic_id, is_trinket)) return;
  if (value == Value(0)) {
    gameplay_frame_reset_counter(relic_id);
    return;
  }
  struct_set(GAMEPLAY_FRAME_COUNTERS, engine::string(relic_id), value);
}

void gameplay_frame_reset_counter(const Value& relic_id) {
  struct_remove(GAMEPLAY_FRAME_COUNTERS, engine::string(relic_id));
}

}  // namespace skirmada
