/*
 * Runs the screen that waits for a first press on Xbox and then asks for that pad's account. Its
 * step lets check_show_gamepad seat a pad, reads player 0's entry and makes the request, while the
 * draw event animates the title and the prompt. The two events share no progress of their own: the
 * timer serves the animation alone, and the seated pad is found in ACTIVE_GAMEPADS.
 */
#include "src/input/gamepad/o_xbox_gamepad_init.h"

#include <algorithm>
#include <cmath>

#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/easing.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/graphics/sprite_functions.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepads.h"
#include "src/online/draw_login_backdrop.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_sounds.h"
#include "src/platform/platform_checks.h"
#include "src/platform/xbox_user_account.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

void o_xbox_gamepad_init::on_create() {
  depth = 10;
  spawn_colorfade(0, 0.7, 0, 1);
  title_scale = sprite_get_scale(TANDRY_GAME_TITLE_SPRITE, GUIWIDTH * 0.5);
  // Starting below 0 delays the pop-in by half a second, since the draw event clamps the timer to
  // 0 to 1. At 60 frames a second the easing starts after 30 frames and is complete after 90.
  timer = -0.5;
}

void o_xbox_gamepad_init::on_step() {
  if (!on_xbox()) {
    room_goto(room_get_index("rm_user_transition"));
    return;
  }
  // An account answered at the start of this frame has already asked for the user transition:
  // the screen is being left and asks for no further account.
  if (engine::detail::room_pending() != -1) return;
  // Comes before the list is read, so a pad seated by this press has its account requested in the
  // same step.
  check_show_gamepad();
  // An empty list is read as -1, the same as a first entry without a device, so one test covers
  // both.
  const Value main =
      ds_list_size(ACTIVE_GAMEPADS) > 0 ? ds_list_find_value(ACTIVE_GAMEPADS, 0) : Value(-1);
  if (main != Value(-1)) {
    // The account is asked for the pad that seated the first player. It becomes the main pad
    // only as a new request is made, never under an open picker, whose answer names the pad
    // itself.
    if (!xbox_is_checking_identity()) XBOX_MAIN_PAD = main;
    // Called again on each step that finds a pad seated, until a change of room is pending.
    xbox_request_user_account("Waiting for user input to establish main account");
  }
}

void o_xbox_gamepad_init::on_room_end() { tandry_play_sound("back"); }

void o_xbox_gamepad_init::on_draw_gui() {
  // Drawn first, because the title and the prompt lie on top of it.
  draw_login_backdrop();
  // The time advances per drawn frame by one frame's share of a second, so the pop-in keeps pace
  // with drawing rather than with the clock.
  timer = real(timer) + 1 / room_speed();
  const double e = ease_out_elastic(std::clamp(real(timer), 0.0, 1.0), 0, 1, 1);
  drawn_pop = e;
  // get_timer counts microseconds, so t is in seconds. It does not start anew with this screen as
  // timer does, and it only feeds the drifting below.
  const double t = get_timer() / 1000000;
  if (sprite_exists(TANDRY_GAME_TITLE_SPRITE)) {
    const double h = sprite_get_height(TANDRY_GAME_TITLE_SPRITE);
    // The title drifts up to 8 pixels each way from its place. The factor 1.3 and the offset 5
    // keep the vertical swing out of step with the horizontal one, so the path is not a straight
    // line.
    draw_sprite_ext(TANDRY_GAME_TITLE_SPRITE, 0, GUI_XCENTER + 8 * std::sin(t),
                    h * 0.5 + 30 + 8 * std::sin(1.3 * t + 5), e * real(title_scale),
                    e * real(title_scale), 0, 16777215, 1);
  }
  font_set(FONT_HEADER, 1, 1);
  const std::string prompt = string_upper(loctext("press_any_button", undefined, true));
  const double x = GUI_XCENTER + 5 * std::sin(0.7 * t);
  const double y = GUI_YCENTER + 75 + 5 * std::sin(0.8 * t);
  // The copy in colour 0 lies 5 pixels lower and is drawn first, so the white text covers most of
  // it and the rest shows as a shadow.
  drawtext(x, y + 5, prompt, 1.5 * e, 0, 0, 1);
  drawtext(x, y, prompt, 1.5 * e, 0, 16777215, 1);
}

Value o_xbox_gamepad_init_register() {
  // Of the fields set in the events above, title_scale and timer are registered as object
  // variables; drawn_pop is not.
  return object_register<o_xbox_gamepad_init>(
      "o_xbox_gamepad_init", {.vars = {ENGINE_VAR(o_xbox_gamepad_init, title_scale),
                                       ENGINE_VAR(o_xbox_gamepad_init, timer)}});
}

Value o_xbox_gamepad_init_object() { return object_of<o_xbox_gamepad_init>(); }

void init_xbox_gamepad_init_loctext() {
  LOCTEXT->sort_key_default = "keys";
  skd_loctext_setup("press_any_button", "Press any button",
                    "The prompt of the console start screen, shown until a controller button is "
                    "pressed.");
}

}  // namespace skirmada
