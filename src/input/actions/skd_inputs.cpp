#include "src/input/actions/skd_inputs.h"

#include <string>

#include "engine/core/ds.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepads.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

void init_skd_inputs() {
  skd_input_group_create("ui_main", "Interface");
  skd_input_create("back", "Back", vk_escape, undefined, undefined, vk_backspace);
  skd_input_create("cursor_press", "Interact", vk_enter);
  skd_input_create("ui_right", "Right", vk_right);
  skd_input_create("ui_left", "Left", vk_left);
  skd_input_create("ui_up", "Up", vk_up);
  skd_input_create("ui_down", "Down", vk_down);
  skd_input_create("gameplay_pause", "Pause", vk_space, gp_face3);
  skd_input_create("speed_slow", "Slow Speed", 'Q');
  skd_input_create("speed_normal", "Normal Speed", 'W');
  skd_input_create("speed_fast", "Fast Speed", 'E');
  skd_input_create("c_dude_juice", "Dude Juice", '1');
  skd_input_create("c_healthpot", "Health Potion", '2');
  skd_input_create("c_spores", "Strange Spores", '3');
  skd_input_create("c_phone", "Burner Phone", '4');
  skd_input_create("c_lightning", "Bottled Lightning", '5');
  skd_input_create("c_meteor", "Meteor", '6');
  input_group_set_active_state("ui_main", true);
}

void skd_input_group_create(const Value& group_id, const Value& english_name, const Value& parent) {
  SKD_INPUT_GROUP_CURRENT = group_id;
  const std::string key = "input_group_" + string(group_id);
  if (!input_group_get(group_id).is_undefined()) return;  // registered before: kept as it is
  input_group_create(group_id, key, parent);
  loctext_setup(key, string(english_name), undefined, "Name of a group of input actions");
}

void skd_input_create(const Value& input_id, const Value& english_name, const Value& keyboard,
                      const Value& gamepad, const Value& mouse, const Value& keyboard_fallback) {
  const std::string key = "input_" + string(input_id);
  input_create(input_id, key, SKD_INPUT_GROUP_CURRENT, keyboard, gamepad, mouse, undefined,
               undefined, keyboard_fallback);
  loctext_setup(key, string(english_name), undefined, "Name of an input action");
}

Value skd_get_gamepad_sprite(const Value& input_id) {
  if (!GAMEPAD_SPRITES.is_numeric() || !ds_exists(GAMEPAD_SPRITES, ds_type_map)) return -1;
  const Value sprite = ds_map_find_value(GAMEPAD_SPRITES, input_get_gamepad_key(input_id));
  if (sprite.is_undefined() || sprite.same(pointer_null)) return -1;
  return sprite;
}

}  // namespace skirmada
