/*
 * Does the program's upkeep from one instance: the begin step advances the clock, the step counts
 * idle and play time and handles global keys, and the end step refreshes the cached view globals,
 * runs the music and follows window size changes. Room events refresh developer mode and the view
 * cache and record the room being left. The end step and the delayed recheck share the stored
 * window size; both update it before calling resolution_set, so one change is handled once.
 */
#include "src/startup/o_persistent_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
#include "engine/input/keyboard.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/audio/music.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/input_state.h"
#include "src/platform/platform_checks.h"
#include "src/run/jump_to_round.h"
#include "src/startup/developer_mode.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/view_globals.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {
constexpr double kLastJumpRound = 133;  // the last round a developer can jump to
}  // namespace

// Being persistent, the instance survives room changes, and its stored window size and dialog id
// carry over with it.
Value o_persistent_controller_register() {
  return object_register<o_persistent_controller>(
      "o_persistent_controller",
      {.persistent = true,
       .vars = {ENGINE_VAR(o_persistent_controller, view_variables_update),
                ENGINE_VAR(o_persistent_controller, window_width),
                ENGINE_VAR(o_persistent_controller, window_height),
                ENGINE_VAR(o_persistent_controller, async_dialogue_id)}});
}
Value o_persistent_controller_object() { return object_of<o_persistent_controller>(); }

Value room_ranch() { return room_get_index("rm_ranch"); }
Value room_battle() { return room_get_index("rm_battle"); }

void o_persistent_controller::on_create() {
  // Looks the instance up by id at each call instead of keeping a pointer, so a call after its
  // destruction does nothing.
  view_variables_update = method(id.value(), [](const Value& self, Args) {
    if (auto* c = instance_get<o_persistent_controller>(self)) c->update_view_variables();
    return Value();
  });
  // Starting from the present size keeps the first end step from taking the initial window for a
  // resize.
  window_width = window_get_width();
  window_height = window_get_height();
  // Means that no dialog is awaited; on_async_dialog acts only on an answer whose id equals this
  // field.
  async_dialogue_id = -1;
}

void o_persistent_controller::update_view_variables() {
  const double camera = view_get_camera(0);
  VIEW_W = camera_get_view_width(camera);
  VIEW_H = camera_get_view_height(camera);
  VIEW_LEFT = camera_get_view_x(camera);
  VIEW_TOP = camera_get_view_y(camera);
  VIEW_RIGHT = VIEW_LEFT + VIEW_W;
  VIEW_BOTTOM = VIEW_TOP + VIEW_H;
  VIEW_CENTER_X = VIEW_LEFT + VIEW_W / Value(2);
  VIEW_CENTER_Y = VIEW_TOP + VIEW_H / Value(2);
  APPLICATION_SURFACE_WIDTH = surface_get_width(application_surface);
  APPLICATION_SURFACE_HEIGHT = surface_get_height(application_surface);
  // The two ratios are inverses: a 1920 wide surface showing a 3840 wide view gives 0.5 here and 2
  // below. The view width must not be zero.
  APPLICATION_SURFACE_VIEW_RATIO = APPLICATION_SURFACE_WIDTH / VIEW_W;
  VIEW_APPLICATION_SURFACE_RATIO = VIEW_W / APPLICATION_SURFACE_WIDTH;
}

// Begin step events run before step events, so step code sees this frame's time.
void o_persistent_controller::on_begin_step() { ql_delta_update(); }

void o_persistent_controller::on_step() {
  // Without the UI framework no time passes here, and both timers stand still.
  const double seconds = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
  IDLE_TIMER += seconds;
  // Reset after the addition, so the frame of a press counts as no idle time at all.
  if (tl_cursor_pressed()) IDLE_TIMER = 0;
  const Value current = room();
  if ((current == room_ranch() || current == room_battle()) && IDLE_TIMER < Value(30)) {
    // Play time stops growing once 30 idle seconds are reached and resumes with the next press: 45
    // seconds in battle without a press add about 0.5 minutes.
    MINUTES_PLAYED += seconds / 60;
  }
  // While a confirmation is open, the press does not trigger the general back action.
  if (input_pressed("back") && !skd_confirmation_exists()) trigger_back_action();
  if (keyboard_check_pressed(120) && static_cast<bool>(DEVELOPER_MODE)) auto_screenshotter_begin();
}

void o_persistent_controller::on_end_step() {
  view_variables_update();
  music_play();
  // While screenshots are being taken, both branches are skipped and the forced resolution stays
  // as it is.
  if (on_desktop() && !static_cast<bool>(AUTO_SCREENSHOTTING)) {
    const double w = window_get_width(), h = window_get_height();
    if (SCREEN_MODE == Value(2) && (w != window_width || h != window_height)) {
      // The new size is remembered first, so a drag from 1280x720 to 1600x900 forces 1600x900 once
      // and not on every later frame.
      window_width = w;
      window_height = h;
      RESOLUTION_FORCE_WIDTH = w;
      RESOLUTION_FORCE_HEIGHT = h;
      resolution_set();
    } else if (SCREEN_MODE != Value(2) && RESOLUTION_FORCE_WIDTH != Value(0)) {
      // A forced width of 0 marks that no size is forced, so this runs once after leaving mode 2
      // and then stays quiet.
      RESOLUTION_FORCE_WIDTH = 0;
      RESOLUTION_FORCE_HEIGHT = 0;
      resolution_set();
    }
  }
  // Again at the end, so that the cache holds what the camera and any re-sizing left.
  view_variables_update();
}

void o_persistent_controller::on_room_start() {
  developer_mode_refresh();
  // Fills the cache from the new room's camera, ahead of that room's first end step.
  view_variables_update();
}

// The answer of a text dialog: the round jumper's round, on the tier of its selected button.
void o_persistent_controller::on_async_dialog() {
  const Value answer = async_load();
  if (!answer.is_struct_value() || !struct_exists(answer, "id")) return;
  // Answers to other dialogs arrive in this event too, so a foreign id is ignored. A cancelled or
  // empty answer also ends without a message.
  if (answer["id"] != Value(async_dialogue_id)) return;
  if (!static_cast<bool>(answer["status"])) return;
  const Value result = answer["result"];
  if (result == Value("")) return;
  try {
    // Tier 1 stands if the jumper has closed or has no selected button.
    Value tier = 1;
    if (tl_exists("round_jumper")) {
      const Value selected = tl_get_group_selected_frame("round_jumper");
      if (!selected.is_undefined()) tier = selected["properties"]["variables"]["tier"];
    }
    const double round = real(result);
    // "nan" reads as a number but names no round.
    if (std::isnan(round))
      runtime_error("unable to convert string \"" + string(result) + "\" to a round");
    // Out-of-range rounds are pulled in: 0 becomes 1 and 500 becomes 133. NaN had to be caught
    // earlier because clamp would pass it through.
    jump_to_round(std::clamp(round, 1.0, kLastJumpRound), tier);
  } catch (const EngineThrow& e) {
    // Text that is not a number ends here as well: the error is logged and the player stays in the
    // current room.
    echo(e.value());
    skd_infostream_spawn("Something went wrong.");
  }
}

// A changed device configuration: the window size is looked at again five frames later.
void o_persistent_controller::on_async_social() {
  const Value event = async_load();
  if (!event.is_struct_value() || !struct_exists(event, "type")) return;
  if (event["type"] != Value("android_configuration_changed")) return;
  call_later(5, time_source_units_frames, method(id.value(), [](const Value& self, Args) {
               if (auto* c = instance_get<o_persistent_controller>(self)) c->window_recheck();
               return Value();
             }));
}

// Covers devices, since the end step compares sizes only on desktop. Unlike that step, it leaves
// the forced resolution alone, and an unchanged size costs nothing.
void o_persistent_controller::window_recheck() {
  const double w = window_get_width(), h = window_get_height();
  if (w == window_width && h == window_height) return;
  window_width = w;
  window_height = h;
  resolution_set();
}

void o_persistent_controller::on_room_end() {
  mouseover_tooltip_despawn();
  // During the room end event room() still names the room being left, so the next room's start
  // code can read where the player came from.
  PREVIOUS_ROOM = room();
}

}  // namespace skirmada
