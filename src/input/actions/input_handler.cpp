/*
 * Keeps the registry of named input actions together with their bindings and per-player state.
 * init_inputs has to run before any action is made, because each record sizes its per-player
 * arrays from MAX_PLAYERS while it is built. input_create then builds the record, which joins its
 * group, and files it in INPUTS and INPUT_ORDER. Operations on a single action find its record by
 * id through the lookups in detail. Whether an action is active is held both in its record and in
 * INPUTS_ACTIVE, and input_set_active changes the two together.
 */
#include "src/input/actions/input_handler.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepads.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// The clamp comes before the cast because a negative double has no defined value as size_t; with
// MAX_PLAYERS at -1 the count is 0.
size_t player_count() { return static_cast<size_t>(std::max(0.0, real(MAX_PLAYERS))); }

}  // namespace

const StructType& InputHandler::type_info() {
  static const StructType t(
      "InputHandler", nullptr,
      {ENGINE_FIELD(InputHandler, input_id), ENGINE_FIELD(InputHandler, group),
       ENGINE_FIELD(InputHandler, name), ENGINE_FIELD(InputHandler, hidden),
       ENGINE_FIELD(InputHandler, developer), ENGINE_FIELD(InputHandler, depth),
       ENGINE_FIELD(InputHandler, active), ENGINE_FIELD(InputHandler, mouse),
       ENGINE_FIELD(InputHandler, mouse_default), ENGINE_FIELD(InputHandler, keyboard_fallback),
       ENGINE_FIELD(InputHandler, keyboard), ENGINE_FIELD(InputHandler, keyboard_default),
       ENGINE_FIELD(InputHandler, keyboard_non_rebindable), ENGINE_FIELD(InputHandler, gamepad),
       ENGINE_FIELD(InputHandler, gamepad_default),
       ENGINE_FIELD(InputHandler, gamepad_non_rebindable), ENGINE_FIELD(InputHandler, press_timer),
       ENGINE_FIELD(InputHandler, gamepad_override), ENGINE_FIELD(InputHandler, state)},
      struct_factory<InputHandler>);
  return t;
}

InputHandler::InputHandler(const Value& input_id_, const Value& name_, const Value& group_,
                           const Value& keyboard_, const Value& gamepad_, const Value& mouse_,
                           const Value& rebindable_, const Value& hidden_,
                           const Value& keyboard_fallback_)
    : Struct(type_info()) {
  const Value key = undefined_default(keyboard_, -1);
  const Value pad = undefined_default(gamepad_, -1);
  const bool rebindable = static_cast<bool>(undefined_default(rebindable_, true));
  input_id = input_id_;
  group = group_;
  name = name_;
  hidden = undefined_default(hidden_, false);
  developer = input_group_is_developer(group);
  // The group lists the id from here on, although lookups find the record only after input_create
  // has stored it in INPUTS.
  input_group_add_input(group, input_id);
  depth = input_group_get_depth(group);
  active = false;
  mouse = mouse_;
  mouse_default = mouse_;
  keyboard_fallback = undefined_default(keyboard_fallback_, -1);
  keyboard = key;
  keyboard_default = key;
  // Decided once, from the key given at creation; a later rebind does not revisit it. An action
  // made without a key gets -1 and so stays closed to keyboard rebinding, while one made without a
  // button remains open on the gamepad unless rebindable is false.
  keyboard_non_rebindable = key == Value(27) || key == Value(8) || key == Value(-1);
  gamepad = pad;
  gamepad_default = pad;
  gamepad_non_rebindable = false;
  if (!rebindable) {
    keyboard_non_rebindable = true;
    gamepad_non_rebindable = true;
  }
  // The arrays take their length from MAX_PLAYERS as it stands now, and players() reports that
  // length. Calling init_inputs later with another count does not resize existing records.
  const double n = static_cast<double>(player_count());
  press_timer = array_create(n, 0);
  gamepad_override = array_create(n, -1);
  state = array_create(n, 0);
}

namespace detail {

InputHandler* input_record_quiet(const Value& input_id) {
  // Only string ids can match; a value of any other type ends here without a registry lookup.
  if (!input_id.is_string()) return nullptr;
  return struct_cast<InputHandler>(INPUTS.struct_obj()->get(input_id.str()));
}

InputHandler* input_record(const Value& input_id, const char* fn) {
  InputHandler* h = input_record_quiet(input_id);
  if (!h) input_log(std::string(fn) + ": no input action is registered as", input_id);
  return h;
}

void input_log(const std::string& text, const Value& what) {
  if (TRACELET) {
    tracelet("input", text, what);
  } else {
    echo(text, what);
  }
}

}  // namespace detail

void init_inputs(const Value& max_players) {
  // Has to be set before the loop, which takes its bound from it through player_count.
  MAX_PLAYERS = undefined_default(max_players, 1);
  CURSOR = array_create(0);
  JOYSTICKS = array_create(0);
  JOYCON_SCROLLING = false;
  for (size_t i = 0; i < player_count(); ++i) {
    array_push(CURSOR, Value(struct_new<Cursor>()));
    array_set(JOYSTICKS, static_cast<double>(i),
              array_of({Value(struct_new<Joystick>()), Value(struct_new<Joystick>())}));
  }
}

void input_create(const Value& input_id, const Value& name, const Value& group,
                  const Value& keyboard, const Value& gamepad, const Value& mouse,
                  const Value& rebindable, const Value& hidden, const Value& keyboard_fallback) {
  // Checked before the record is built, because the constructor already adds the id to its group
  // and a refused duplicate must not get that far.
  assert(!struct_exists(INPUTS, string(input_id)), "Input ID", input_id, "already exists.");
  const Ref<InputHandler> h = struct_new<InputHandler>(
      input_id, name, group, keyboard, gamepad, mouse, rebindable, hidden, keyboard_fallback);
  struct_set(INPUTS, string(input_id), Value(h));
  array_push(INPUT_ORDER, input_id);
}

Value input_get(const Value& input_id) {
  InputHandler* h = detail::input_record_quiet(input_id);
  return h ? Value(h) : undefined;
}

bool input_is_developer(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_is_developer");
  return h && static_cast<bool>(h->developer);
}

std::string input_get_name(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_get_name");
  if (!h) return "";
  if (static_cast<bool>(h->developer)) return string(h->name);
  return loctext(string(h->name));
}

bool input_is_active(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_is_active");
  return h && static_cast<bool>(h->active);
}

Value input_set_active(const Value& input_id, const Value& active) {
  InputHandler* h = detail::input_record(input_id, "input_set_active");
  if (!h) return false;
  // Stops a repeated activation from putting the id into INPUTS_ACTIVE a second time.
  if (h->active == active) return false;
  h->active = active;
  if (static_cast<bool>(active)) {
    array_push(INPUTS_ACTIVE, input_id);
  } else {
    array_delete_element(INPUTS_ACTIVE, input_id);
    // Without this, an action switched off while its key is down would keep reading as held, since
    // inactive actions are no longer polled.
    input_clear(input_id);
  }
  return undefined;
}

void input_deactivate_all() {
  // Runs backwards because each call removes its own id from INPUTS_ACTIVE; counting upwards would
  // skip the element that moves into the freed place.
  for (double i = array_length(INPUTS_ACTIVE) - 1; i >= 0; --i) {
    input_set_active(array_get(INPUTS_ACTIVE, i), false);
  }
}

void input_clear(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_clear");
  if (!h) return;
  for (size_t p = 0; p < h->players(); ++p) {
    h->press_timer_at(p) = 0;
    h->state_at(p) = 0;
    h->gamepad_override_at(p) = -1;
  }
}

void input_set_mouse_button(const Value& input_id, const Value& button) {
  if (InputHandler* h = detail::input_record(input_id, "input_set_mouse_button")) {
    h->mouse = button;
    h->mouse_default = button;
  }
}

void input_gamepad_set_temporary_override(const Value& player, const Value& input_id,
                                          const Value& button) {
  InputHandler* h = detail::input_record(input_id, "input_gamepad_set_temporary_override");
  if (!h) return;
  const double p = real(player);
  // Tested while still a double, since the cast below is meaningless for a negative number. With
  // two players, 0 and 1 pass and 2 is logged and ignored.
  if (p < 0 || p >= static_cast<double>(h->players())) {
    detail::input_log("input_gamepad_set_temporary_override: no player", player);
    return;
  }
  h->gamepad_override_at(static_cast<size_t>(p)) = button;
}

double num_input_channels() {
  // With MAX_PLAYERS at 4, no active gamepad gives 1 channel, three give 3 and six give 4.
  return std::min(real(MAX_PLAYERS), std::max(1.0, detail::active_gamepads_count()));
}

}  // namespace skirmada
