#pragma once
// The game's own input actions: the group "ui_main" ("Interface") with its sixteen actions and
// their default bindings, registered once at start-up and then switched on.
//
//   back            Escape, fallback Backspace    speed_slow     Q
//   cursor_press    Enter                         speed_normal   W
//   ui_right        Right                         speed_fast     E
//   ui_left         Left                          c_dude_juice   1
//   ui_up           Up                            c_healthpot    2
//   ui_down         Down                          c_spores       3
//   gameplay_pause  Space, gamepad face 3         c_phone        4
//                                                 c_lightning    5
//                                                 c_meteor       6
//
// A group's text key is "input_group_" + its id and an action's "input_" + its id; the English
// names given here are registered in the text table as the texts of those keys.

#include "engine/core/value.h"

namespace skirmada {

// The group that skd_input_create puts new actions into ("" until the first group).
inline engine::Value SKD_INPUT_GROUP_CURRENT = "";

// Registers the group and the sixteen actions in their order, then activates "ui_main". A
// second run fails at the first action's assertion.
void init_skd_inputs();
// Makes the group current and creates it with the name "input_group_" + id under the parent
// (undefined: none), registering the English name as that key's text.
void skd_input_group_create(const engine::Value& group_id, const engine::Value& english_name,
                            const engine::Value& parent = engine::undefined);
// input_create in the current group with the name "input_" + id, rebindable and not hidden;
// the keyboard fallback comes sixth here. Registers the English name as that key's text.
void skd_input_create(const engine::Value& input_id, const engine::Value& english_name,
                      const engine::Value& keyboard = engine::undefined,
                      const engine::Value& gamepad = engine::undefined,
                      const engine::Value& mouse = engine::undefined,
                      const engine::Value& keyboard_fallback = engine::undefined);
// The glyph sprite of the action's gamepad button; -1 when GAMEPAD_SPRITES has none.
engine::Value skd_get_gamepad_sprite(const engine::Value& input_id);

}  // namespace skirmada
