/*
 * Builds the action table that other input code reads. init_inputs empties the table and makes the
 * per-player records; init_skd_inputs then fills it through skd_input_create and derives the
 * active list. The order matters, since a later init_inputs would discard the registered actions.
 */
#include "src/input/input_actions.h"

#include "src/input/input_handler.h"

#include "engine/input/keyboard.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_input_register() { return object_register<o_input>("o_input", {.persistent = true}); }
Value o_input_object() { return object_of<o_input>(); }

void init_inputs(const Value& players) {
  MAX_PLAYERS = players;
  CURSOR = array_create(0);
  JOYSTICKS = array_create(0);
  // Players count from 0, so 2 players give records 0 and 1, and 0 players leave both arrays
  // empty.
  for (double p = 0; Value(p) < players; ++p) {
    array_push(CURSOR, struct_create({{"player", Value(p)}, {"x", 0}, {"y", 0}}));
    array_push(JOYSTICKS, struct_create({{"player", Value(p)}, {"x", 0}, {"y", 0}}));
  }
  INPUTS = struct_create();
  INPUT_ORDER = array_create(0);
  INPUT_GROUPS_ACTIVE = struct_create();
}

namespace {

// The record takes its group from SKD_INPUT_GROUP_CURRENT at the time of the call, so the group
// has to be set before. Passing -1 leaves a binding unset.
void skd_input_create(const char* id, double keyboard, double fallback = -1, double gamepad = -1) {
  struct_set(INPUTS, id,
             struct_create({{"id", Value(id)},
                            {"name", Value(std::string("input_") + id)},
                            {"group", SKD_INPUT_GROUP_CURRENT},
                            {"keyboard", keyboard},
                            {"keyboard_fallback", fallback},
                            {"gamepad", gamepad},
                            {"mouse", -1}}));
  array_push(INPUT_ORDER, Value(id));
}

}  // namespace

void init_skd_inputs() {
  SKD_INPUT_GROUP_CURRENT = "ui_main";
  skd_input_create("back", vk_escape, vk_backspace);
  skd_input_create("cursor_press", vk_enter);
  skd_input_create("ui_right", vk_right);
  skd_input_create("ui_left", vk_left);
  skd_input_create("ui_up", vk_up);
  skd_input_create("ui_down", vk_down);
  skd_input_create("gameplay_pause", vk_space, -1, 32771);
  // Letters and digits are passed as character codes, which equal their key codes: 'Q' is 81.
  skd_input_create("speed_slow", 'Q');
  skd_input_create("speed_normal", 'W');
  skd_input_create("speed_fast", 'E');
  skd_input_create("c_dude_juice", '1');
  skd_input_create("c_healthpot", '2');
  skd_input_create("c_spores", '3');
  skd_input_create("c_phone", '4');
  skd_input_create("c_lightning", '5');
  skd_input_create("c_meteor", '6');
  struct_set(INPUT_GROUPS_ACTIVE, "ui_main", true);
  INPUTS_ACTIVE = array_create(0);
  // Walking INPUT_ORDER instead of the struct keeps the active ids in registration order.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(INPUT_ORDER)); ++i) {
    const Value id = INPUT_ORDER.at(i);
    if (struct_get(INPUTS, id.str())["group"] == Value("ui_main")) array_push(INPUTS_ACTIVE, id);
  }
}

}  // namespace skirmada
