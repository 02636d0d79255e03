/*
 * Brings Steam up at creation, pumps it every step and turns its async events into the
 * controller's fields. A ticket is fetched in two halves: _steam_query_session_token stores the
 * buffer the layer returns, and on_async_steam later takes the handle from the event and reads
 * that same buffer into the token. Both a new request and a failed answer go through
 * _reset_query_session, so the fields describe one ticket at a time. The docked flag is separate
 * state, compared with the battery reading on each step.
 */
#include "src/platform/o_steam_controller.h"

#include "engine/core/buffer.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/object.h"
#include "src/core/instances/destroy_instances.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

namespace {

std::string hex_of_buffer(const Value& buffer) {
  std::string out;
  // The type test comes first so that real() is applied to numbers only; undefined therefore gives
  // empty text as well.
  if (!buffer.is_numeric() || !buffer_exists(real(buffer))) return out;
  const double b = real(buffer);
  const double n = buffer_get_size(b);
  // Reads move the buffer's position, so without this rewind a buffer that was read or written
  // before would be converted from the wrong place.
  buffer_seek(b, buffer_seek_start, 0);
  for (double i = 0; i < n; ++i) {
    const double byte = real(buffer_read(b, buffer_u8));
    const double d0 = floor(byte / 16);
    // Dividing by 16 is exact in a double, so the low digit comes back whole: 171 / 16 = 10.6875,
    // d0 = 10, d1 = 0.6875 * 16 = 11, which gives "ab".
    const double d1 = (byte / 16 - d0) * 16;
    for (double d : {d0, d1}) {
      // 97 is the code of 'a', so digit 10 gives 'a' and 15 gives 'f'. Both digits are written
      // even when the high one is 0: byte 10 gives "0a".
      out += d >= 10 ? static_cast<char>(97 + d - 10) : static_cast<char>('0' + d);
    }
  }
  return out;
}

// A ticket handle Steam reported: a number above 0 (anything else is a failed ticket).
bool live_handle(const Value& h) {
  // The type is tested before real(), so undefined, text or a boolean is rejected without being
  // converted.
  return (h.is_real() || h.is_int32() || h.is_int64()) && real(h) > 0;
}

}  // namespace

Value o_steam_controller_register() {
  return object_register<o_steam_controller>(
      "o_steam_controller", {.persistent = true,
                             .vars = {ENGINE_VAR(o_steam_controller, auth_ticket_handle),
                                      ENGINE_VAR(o_steam_controller, auth_ticket_buffer),
                                      ENGINE_VAR(o_steam_controller, auth_ticket_token),
                                      ENGINE_VAR(o_steam_controller, query_complete),
                                      ENGINE_VAR(o_steam_controller, docked),
                                      ENGINE_VAR(o_steam_controller, reset_query_session),
                                      ENGINE_VAR(o_steam_controller, steam_query_session_token),
                                      ENGINE_VAR(o_steam_controller, binary_to_hex)}});
}

Value o_steam_controller_object() { return object_of<o_steam_controller>(); }

void o_steam_controller::on_create() {
  // 1-3
  destroy_similar();
  steam_layer_init();
  steam_layer_input_init(false);
  // 4-6: the extension answers with a number, 1 or 0.
  const Value initialised = steam_layer_initialised() ? 1 : 0;
  // Only a starting value: a "steam_input_configuration_loaded" event replaces it with what Steam
  // reports.
  steam_using_gamepad_api = true;
  show_debug_message(Value("Steam initialization: " + string(initialised)));
  // 7
  auth_ticket_handle = 0;
  auth_ticket_buffer = -1;
  auth_ticket_token = "";
  query_complete = true;
  // 8
  reset_query_session = method(id, [](const Value& self, Args) -> Value {
    if (auto* c = instance_get<o_steam_controller>(self)) c->_reset_query_session();
    return undefined;
  });
  steam_query_session_token = method(id, [](const Value& self, Args) -> Value {
    if (auto* c = instance_get<o_steam_controller>(self)) c->_steam_query_session_token();
    return undefined;
  });
  // A call without arguments is treated like one with undefined and gives "".
  binary_to_hex = method(id, [](const Value&, Args args) -> Value {
    return Value(hex_of_buffer(args.size() > 0 ? args[0] : undefined));
  });
  // 9-10
  docked = false;
  // Comes after the fields are set, so that no value from a later event is overwritten by the
  // starting values above.
  steam_layer_enable_callbacks();
}

void o_steam_controller::on_step() {
  // Only the pump depends on Steam being up; the dock check below has its own condition.
  if (steam_layer_initialised()) steam_layer_update();
  if (!on_steam_deck()) return;
  const bool mains = steam_layer_get_current_battery_power() == 255;
  // Acts on a change only, so resolution_set runs once per docking or undocking and not on every
  // step. As docked starts false, a Deck already on mains power gets one call on its first step.
  if (!static_cast<bool>(docked) && mains) {
    docked = true;
    resolution_set();
  } else if (static_cast<bool>(docked) && !mains) {
    docked = false;
    resolution_set();
  }
}

void o_steam_controller::on_async_steam() {
  const Value load = async_load();
  if (can_echo()) echo("Steam async event", json_stringify(load));
  if (!load.is_struct_value() || !struct_exists(load, "event_type")) return;
  const Value type = struct_get(load, "event_type");
  if (type == Value("ticket_response")) {
    const Value h = struct_get(load, "auth_ticket_handle");
    if (!live_handle(h)) {
      show_debug_message(Value("Steam ticket retrieval failed."));
      // Frees the buffer taken at the request. The stored handle is normally still 0 at this
      // point, because the request reset it, so nothing is cancelled at Steam.
      _reset_query_session();
      query_complete = true;
    } else {
      query_complete = true;
      auth_ticket_handle = h;
      // The bytes are converted only once a live handle has arrived. The buffer itself is kept
      // until the next reset.
      auth_ticket_token = hex_of_buffer(auth_ticket_buffer);
    }
  } else if (type == Value("steam_input_configuration_loaded")) {
    steam_using_gamepad_api = struct_get(load, "uses_steam_gamepad_api");
  }
}

void o_steam_controller::on_game_end() {
  // The timeline event must be sent before the shutdown on the next line, while the layer is still
  // running.
  steam_layer_timeline_add_event("steam_x", "game_end", "Game exited", 10, -1, 5, 2);
  steam_layer_shutdown();
}

void o_steam_controller::_reset_query_session() {
  if (auth_ticket_token != Value("")) auth_ticket_token = "";
  // Handle 0 means there is nothing to cancel. Setting it back to 0 afterwards keeps a second
  // reset from cancelling the same ticket again.
  if (auth_ticket_handle != Value(0)) {
    show_debug_message(Value("Invalidating old Steam session ticket."));
    steam_layer_user_cancel_auth_ticket(auth_ticket_handle);
    auth_ticket_handle = 0;
  }
  // The field returns to -1 after the delete, so a later reset cannot delete a buffer through an
  // old number.
  if (auth_ticket_buffer.is_numeric() && buffer_exists(real(auth_ticket_buffer))) {
    buffer_delete(real(auth_ticket_buffer));
    auth_ticket_buffer = -1;
  }
}

void o_steam_controller::_steam_query_session_token() {
  // Must run before the buffer field is overwritten below; otherwise the earlier buffer would stay
  // allocated with nothing referring to it, and the earlier ticket would not be cancelled.
  _reset_query_session();
  query_complete = false;
  auth_ticket_buffer = steam_layer_user_get_auth_session_ticket();
}

}  // namespace skirmada
