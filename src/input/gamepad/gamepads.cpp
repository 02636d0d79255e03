/*
 * Makes the shared gamepad tables and lets other code read the player list at any time, answering
 * 0 or -1 while there is none.
 */
#include "src/input/gamepad/gamepads.h"

#include "engine/core/ds.h"

namespace skirmada {

using namespace engine;

namespace {

// Takes the handle by reference so that the global itself receives the new structure. The old one
// is destroyed first, since overwriting its handle would leak it on a second call.
void remake(Value& handle, double type) {
  if (handle.is_numeric() && ds_exists(handle, type)) {
    if (type == ds_type_list) {
      ds_list_destroy(handle);
    } else {
      ds_map_destroy(handle);
    }
  }
  handle = type == ds_type_list ? ds_list_create() : ds_map_create();
}

bool list_ready() {
  return ACTIVE_GAMEPADS.is_numeric() && ds_exists(ACTIVE_GAMEPADS, ds_type_list);
}

}  // namespace

void init_gamepad() {
  remake(ACTIVE_GAMEPADS, ds_type_list);
  remake(JOYCON_MODES, ds_type_map);
  remake(GAMEPAD_SPRITES, ds_type_map);
  GAMEPAD_ACTIVE = false;
  GAMEPAD_DEADZONE = 0.2;
}

void ql_set_gamepad_sprites() {}

namespace detail {

double active_gamepads_count() { return list_ready() ? ds_list_size(ACTIVE_GAMEPADS) : 0; }

double active_gamepad_slot(double position) {
  // With two pads listed, positions 0 and 1 pass and position 2 gives -1.
  if (position < 0 || position >= active_gamepads_count()) return -1;
  const Value slot = ds_list_find_value(ACTIVE_GAMEPADS, position);
  return slot.is_numeric() ? slot.number() : -1;
}

}  // namespace detail

}  // namespace skirmada
