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
// Only "gameplay_pause" has a gamepad button, so it is the only action a player can rebind on
// the pad. The pad still works the menus (skd_pad_menu_buttons_lay): its confirm button presses,
// the other face button goes back and the d-pad moves, on top of the table's bindings.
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

// The pad's menu buttons, laid on the interface actions as their temporary gamepad overrides
// for every player: the confirm button (face button 1, face button 2 on the Switch) on
// "cursor_press", the other of the two on "back", and the d-pad's four directions on "ui_up",
// "ui_down", "ui_left" and "ui_right". The polling reads an override in place of the action's
// own button, which stays the table's none; every clear of an action drops its overrides, so
// the polling object lays them again before each frame's polling. Actions not registered are
// left alone.
void skd_pad_menu_buttons_lay();
// The pad button that skd_pad_menu_buttons_lay lays on an action; -1 for any other action.
engine::Value skd_pad_menu_button(const engine::Value& input_id);

// --- Menu navigation ------------------------------------------------------------------------
// Whether a menu should move one step in a direction now, for player 0. Never while the
// confirmation dialog exists. The action: its press answers at once (without a tag, only its
// press answers); with a tag a hold repeats through the repeat throttle (first after 0.3 s,
// each gap 0.1 s shorter down to min_seconds, reset 0.2 s after the last attempt), and a press
// or a release starts the schedule afresh. Then the stick (0 left, 1 right): deflected at least
// GAMEPAD_DEADZONE less than 45 degrees from the direction, it answers every frame without a
// tag, else through the throttle (reset after 0.3 s). Any argument may be undefined; an
// undefined action or direction switches that path off.
bool ui_navigate(const engine::Value& input_id = engine::undefined,
                 const engine::Value& direction = engine::undefined,
                 const engine::Value& tag = engine::undefined,
                 const engine::Value& stick = engine::undefined,
                 const engine::Value& min_seconds = engine::undefined);
// For the frame owning a selection group: down (270, tagged by its action) selects the next
// frame, then up (90) the previous one, each with the "click" animator of the frame chosen and
// the click sound; then the auto-scroll. True when either moved.
bool ui_navigate_updown_scroll(const engine::Value& frame_id, const engine::Value& up_input,
                               const engine::Value& down_input);
// While a gamepad is in use (or always, with gamepad_only false), scrolls the group's selected
// frame of the frame towards the band centre +- margin on the vertical axis (defaults: half
// and 0.15 of the GUI height).
void ui_navigate_autoscroll(const engine::Value& frame_id,
                            const engine::Value& centre = engine::undefined,
                            const engine::Value& margin = engine::undefined,
                            const engine::Value& gamepad_only = engine::undefined);

}  // namespace skirmada
