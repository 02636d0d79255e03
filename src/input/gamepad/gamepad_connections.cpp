/*
 * Turns the Switch's reports about controllers into changes of the player list and the mode map.
 * gamepad_connection_event filters the events and passes them to switch_event, which notes the
 * slot's place in the list before discovered or lost changes either table. Apart from a pair that
 * merely reports again, both end in common_tail, which settles the list and then refreshes what
 * depends on it, the glyphs and the cursors.
 */
#include "src/input/gamepad/gamepad_connections.h"

#include <map>
#include <string>

#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/io/environment.h"
#include "src/core/lists/ds_list.h"
#include "src/core/lists/exists.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/o_input.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"
#include "src/platform/switch_layer.h"
#include "src/settings/settings_interpret.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kAppletCooldown = 5;
constexpr double kResolutionDelay = 10;
constexpr double kListCap = 4;

// Each handle is tested for being a number before it is looked up, so an event that comes before
// init_gamepad is dropped.
bool tables_ready() {
  return ACTIVE_GAMEPADS.is_numeric() && ds_exists(ACTIVE_GAMEPADS, ds_type_list) &&
         JOYCON_MODES.is_numeric() && ds_exists(JOYCON_MODES, ds_type_map);
}

// The cooldown is set as the applet opens, so that several events in quick succession, such as two
// controllers lost together, open it once.
void open_applet(o_input& input) {
  if (input.popup_cooldown > Value(0)) return;
  input.popup_cooldown = kAppletCooldown;
  switch_layer_controller_support_show();
}

// The cursors of the listed players go to the GUI centre; a position without a cursor record
// is skipped.
void recentre_cursors() {
  for (double i = 0; i < ds_list_size(ACTIVE_GAMEPADS); ++i) {
    // The index is a position in the list, not a device slot: with only slot 3 listed, the cursor
    // of player 0 moves.
    if (Cursor* c = struct_cast<Cursor>(cursor_get(i))) c->set_position(GUI_XCENTER, GUI_YCENTER);
  }
}

// Sorting can reseat players, because the position in the list is the player's number: slots 5, 2
// become 2, 5, and slot 2 now feeds player 0. The cut comes before slot 0 is taken out, so a list
// of 0, 1, 2, 3, 4 first loses 4 and then 0, which leaves 1, 2, 3.
void common_tail() {
  ds_list_sort(ACTIVE_GAMEPADS, true);
  while (ds_list_size(ACTIVE_GAMEPADS) > kListCap) {
    ds_list_delete(ACTIVE_GAMEPADS, ds_list_size(ACTIVE_GAMEPADS) - 1);
  }
  // Slot 0 is removed first and judged afterwards: 0, 2 becomes 2, while 0 alone empties the list
  // and is added again if the device is connected.
  if (ds_list_contains(ACTIVE_GAMEPADS, 0) || ds_list_empty(ACTIVE_GAMEPADS)) {
    ds_list_delete_element(ACTIVE_GAMEPADS, 0);
    if (gamepad_is_connected(0) && ds_list_empty(ACTIVE_GAMEPADS)) ds_list_add(ACTIVE_GAMEPADS, 0);
  }
  // Both calls read the list by position, so they come after its last change.
  ql_set_gamepad_sprites();
  recentre_cursors();
}

void discovered(o_input& input, const Value& slot, double position,
                const std::string& description) {
  // Read before the map is updated below, so this is the mode the slot had until now, or -1 when
  // none was recorded.
  const Value mode = undefined_default(ds_map_find_value(JOYCON_MODES, slot), -1);
  show_debug_message(Value("New Gamepad [" + string(slot) + "] - " + description));
  if (position != -1 && description == "Joy-Con" && mode == Value(JOYCON_MODE_DUAL)) {
    echo("Registered as joy-con. Connecting to existing!");
    return;
  }
  // Asked before the slot can be added; afterwards a newly admitted slot would count as listed and
  // the applet would stay shut.
  if (!ds_list_contains(ACTIVE_GAMEPADS, slot) && description != "Handheld") open_applet(input);
  const double known = joycon_mode_of_description(description);
  if (known != -1) ds_map_replace(JOYCON_MODES, slot, known);
  // When no place is free the slot stays out of the list, although its mode has been recorded
  // above.
  if (Value(ds_list_size(ACTIVE_GAMEPADS)) < MAX_PLAYERS) ds_list_add_unique(ACTIVE_GAMEPADS, slot);
  common_tail();
}

// For a slot that was not listed only common_tail runs, which still recentres the cursors.
void lost(o_input& input, const Value& slot, double position, const std::string& description) {
  if (position != -1) {
    echo("Destroying controller: " + description + " in slot " + string(slot));
    ds_list_delete_element(ACTIVE_GAMEPADS, slot);
    ds_map_delete(JOYCON_MODES, slot);
    open_applet(input);
  }
  common_tail();
}

// Each slot's controller description as it arrived, until the slot is lost.
std::map<double, std::string>& arrived_descriptions() {
  // Static, because the arrival and the loss of a controller come in separate events and the text
  // must last between them.
  static std::map<double, std::string> descriptions;
  return descriptions;
}

void switch_event(o_input& input, const Value& event) {
  const Value type = event["event_type"];
  if (!struct_exists(event, "pad_index")) return;
  const Value slot = event["pad_index"];
  echo("Got system feedback:", json_stringify(event));
  // Taken before a handler changes the list; -1 means that the slot is not listed.
  const double position = ds_list_find_index(ACTIVE_GAMEPADS, slot);
  std::string description = gamepad_get_description(real(slot));
  if (!type.is_string()) return;
  const std::string& what = type.str();
  // The platform forgets a lost controller's description before it reports the loss: the one
  // it arrived with names it in the log.
  std::map<double, std::string>& arrived = arrived_descriptions();
  if (what == "gamepad discovered") arrived[real(slot)] = description;
  if (what == "gamepad lost") {
    const auto known = arrived.find(real(slot));
    if (description.empty() && known != arrived.end()) description = known->second;
    // The text has been copied into description by now, as the erase ends the entry that known
    // points to.
    if (known != arrived.end()) arrived.erase(known);
  }
  if (what == "operation mode changed") {
    input.resolution_reset_timer = kResolutionDelay;
    settings_interpret();
  } else if (what == "performance mode changed") {
    settings_interpret();
  } else if (what == "gamepad discovered") {
    discovered(input, slot, position, description);
  } else if (what == "gamepad lost") {
    lost(input, slot, position, description);
  }
}

}  // namespace

// The whole text must match, capitals included, so "Joy-Con" does not also catch the forms with
// (L) and (R).
double joycon_mode_of_description(const std::string& description) {
  if (description == "Handheld") return JOYCON_MODE_HANDHELD;
  if (description == "Pro Controller") return JOYCON_MODE_PRO;
  if (description == "Joy-Con") return JOYCON_MODE_DUAL;
  if (description == "Joy-Con (L)") return JOYCON_MODE_LEFT;
  if (description == "Joy-Con (R)") return JOYCON_MODE_RIGHT;
  return -1;
}

void gamepad_connection_event(o_input& input, const Value& event) {
  if (!event.is_struct_value() || !tables_ready()) return;
  // Elsewhere a gamepad is seated by the activation routine at its first press, not on arrival.
  if (on_switch(false)) switch_event(input, event);
}

}  // namespace skirmada
