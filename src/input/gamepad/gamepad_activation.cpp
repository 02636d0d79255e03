/*
 * Decides in each step which device feeds which player and whether gamepad mode is on. A player's
 * number is a position in ACTIVE_GAMEPADS; the entry there is a device number, or -1 for mouse and
 * keyboard. Off the Switch, check_show_gamepad first drops lost devices, then fills the keyboard's
 * place, seats devices that woke, lets the mouse or a key take player 0 back, and last derives
 * GAMEPAD_ACTIVE from the resulting list. On Switch, switch_step does the work alone.
 */
#include "src/input/gamepad/gamepad_activation.h"

#include <cmath>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/mouse.h"
#include "engine/world/instance.h"
#include "src/core/lists/ds_list.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/on_console.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/settings/setting_values.h"
#include "src/startup/init_qlory.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "src/ui_kit/o_confirmation_window.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kSwitchButtons[] = {gp_start, gp_select, gp_face1, gp_face2, gp_face3,
                                     gp_face4, gp_padu,   gp_padd,  gp_padr,  gp_padl};
// Unlike the Switch list this one has the shoulder buttons and no d-pad, so a d-pad press alone
// seats no device here.
constexpr double kButtons[] = {gp_start, gp_select,    gp_face1,     gp_face2,      gp_face3,
                               gp_face4, gp_shoulderl, gp_shoulderr, gp_shoulderlb, gp_shoulderrb};
constexpr double kAxes[] = {gp_axislh, gp_axislv, gp_axisrh, gp_axisrv};
constexpr double kDevices = 8;

template <size_t N>
bool wakes(double device, const double (&buttons)[N]) {
  for (double b : buttons) {
    if (gamepad_button_check_pressed(device, b)) return true;
  }
  for (double a : kAxes) {
    // Buttons count only in the step they go down, but a stick counts for as long as it is pushed
    // halfway or more, to either side.
    if (std::fabs(gamepad_axis_value(device, a)) >= 0.5) return true;
  }
  return false;
}

double list_size() { return ds_list_size(ACTIVE_GAMEPADS); }

void switch_step() {
  if (static_cast<bool>(GAMEPAD_ACTIVE)) {
    if (device_mouse_check_button_pressed(0, mb_left)) {
      GAMEPAD_ACTIVE = false;
    } else if (gamepad_button_check_pressed(0, gp_start)) {
      // Start on device 0 toggles its seat: with room for two, [1] becomes [1, 0], and the next
      // press makes it [1] again. The size test keeps the last entry from being removed, and an
      // open confirmation window blocks leaving.
      if (!ds_list_contains(ACTIVE_GAMEPADS, 0) && Value(list_size()) < MAX_PLAYERS) {
        ds_list_add(ACTIVE_GAMEPADS, 0);
      } else if (list_size() > 1 && !instance_exists(o_confirmation_window_object())) {
        ds_list_delete_element(ACTIVE_GAMEPADS, 0);
      }
    }
  }
  // Not an else: a click that has just ended gamepad mode is overruled in the same step when a
  // listed pad wakes.
  if (!static_cast<bool>(GAMEPAD_ACTIVE)) {
    for (double i = 0; i < list_size() && !static_cast<bool>(GAMEPAD_ACTIVE); ++i) {
      if (wakes(real(ds_list_find_value(ACTIVE_GAMEPADS, i)), kSwitchButtons)) {
        GAMEPAD_ACTIVE = true;
      }
    }
  }
}

// Player 0 goes back to mouse and keyboard; the system pointer is put over the drawn cursor
// when the window has focus. Answers the position to remember.
void mouse_takeover(double& mx, double& my) {
  if (window_has_focus()) {
    mx = real(cursor_x(0));
    my = real(cursor_y(0));
    // In mode 0 the view is taken as centred on the display: 1920 wide with a view of 1280 shifts
    // x by 320, so 100 becomes 420. Otherwise the GUI is scaled to the display: 2560 over a GUI
    // width of 1280 doubles 100 to 200.
    if (SCREEN_MODE == Value(0)) {
      display_mouse_set(mx + (display_get_width() - view_wport[0]) * 0.5,
                        my + (display_get_height() - view_hport[0]) * 0.5);
    } else {
      const double scale = display_get_width() / GUIWIDTH;
      mx *= scale;
      my *= scale;
      display_mouse_set(mx, my);
    }
  }
  // Replaced and not deleted, so the other players keep their positions: [2, 1] becomes [-1, 1].
  ds_list_replace(ACTIVE_GAMEPADS, 0, -1);
  if (list_size() == 1) GAMEPAD_ACTIVE = false;
}

}  // namespace

bool player_using_gamepad(const Value& player) {
  if (on_console(false)) return true;
  if (detail::active_gamepads_count() == 0) return false;
  return detail::active_gamepad_slot(real(player)) != -1;
}

void clear_active_gamepads() {
  if (detail::active_gamepads_count() > 0) ds_list_clear(ACTIVE_GAMEPADS);
}

void check_show_gamepad() {
  if (!(ACTIVE_GAMEPADS.is_numeric() && ds_exists(ACTIVE_GAMEPADS, ds_type_list))) return;
  if (on_switch(false)) {
    switch_step();
    return;
  }

  const Value keyboard_control = setting_get_value("kb_control");
  const bool no_keyboard_control = keyboard_control == Value(0);

  // Runs backwards because a deletion moves the later entries down by one, and a forward loop
  // would skip the entry that moved in.
  for (double i = list_size() - 1; i >= 0; --i) {
    const Value device = ds_list_find_value(ACTIVE_GAMEPADS, i);
    if (device != Value(-1) && !gamepad_is_connected(real(device))) {
      echo("Lost gamepad!", device);
      ds_list_delete(ACTIVE_GAMEPADS, i);
    }
  }
  // The insertion at the front moves seated pads up one player: with kb_control 2, [3] becomes
  // [-1, 3].
  if (Value(list_size()) < keyboard_control) ds_list_insert(ACTIVE_GAMEPADS, 0, -1);
  // From here on the list has an entry 0, which the seating and mouse_takeover replace.
  if (list_size() == 0) ds_list_add(ACTIVE_GAMEPADS, -1);

  bool connected[static_cast<int>(kDevices)];
  for (int d = 0; d < kDevices; ++d) connected[d] = gamepad_is_connected(d);
  for (int d = 0; d < kDevices; ++d) {
    if (!connected[d] || !wakes(d, kButtons)) continue;
    // Read anew for each device because the previous one may have changed the list: from [-1] with
    // kb_control 0, devices 0 and 1 waking together give [0] and then [0, 1].
    const bool room = Value(list_size()) < MAX_PLAYERS;
    const Value first = ds_list_find_value(ACTIVE_GAMEPADS, 0);
    const bool first_free = first.is_undefined() || first == Value(-1);
    // Set even for a device already seated or left without room; the takeover test below reads it
    // before the last line recomputes it.
    GAMEPAD_ACTIVE = true;
    if (ds_list_contains(ACTIVE_GAMEPADS, d)) continue;
    if (no_keyboard_control && first_free) {
      ds_list_replace(ACTIVE_GAMEPADS, 0, d);
      ql_set_gamepad_sprites();
    } else if (room) {
      ds_list_add(ACTIVE_GAMEPADS, d);
    }
  }

  double mx = engine::round(device_mouse_x_to_gui(0));
  double my = engine::round(device_mouse_y_to_gui(0));
  const bool key = keyboard_check_anykey_pressed() && !tl_virtual_keyboard_showing();
  // Any change updates the remembered position, but only a jump of 2 or more on one axis within a
  // step counts as movement. A drift of 1 per step therefore never adds up to a takeover.
  if (no_keyboard_control && (Value(mx) != CURSOR_LAST_X || Value(my) != CURSOR_LAST_Y || key)) {
    const bool moved =
        std::fabs(mx - real(CURSOR_LAST_X)) >= 2 || std::fabs(my - real(CURSOR_LAST_Y)) >= 2;
    if (static_cast<bool>(GAMEPAD_ACTIVE) && (moved || key) &&
        (on_desktop() || on_mobile() || on_steam_deck())) {
      mouse_takeover(mx, my);
    }
    // After a takeover these hold the position it answered, which becomes the baseline for the
    // next step's comparison.
    CURSOR_LAST_X = mx;
    CURSOR_LAST_Y = my;
  }

  // Comes last because the steps above may have changed who sits at position 0.
  GAMEPAD_ACTIVE = on_xbox() ? true : player_using_gamepad(0);
}

}  // namespace skirmada
