/*
 * Runs a modal window from opening to clean-up. Opening creates the window first, which switches
 * off the other interface items and keeps their list, and then adds the buttons, each entered in
 * both the button list and the depth list. Every GUI draw advances the fade, paints shade, band
 * and message, and places the button row. Clean-up destroys the buttons and gives the other items
 * back, so the window must go through it for the interface to work again.
 */
#include "src/ui_kit/o_confirmation_window.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/core/instances/destroy_instances.h"
#include "src/core/instances/instance_create.h"
#include "src/core/instances/instance_organizing.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depth_sorting.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/text/ql_fonts.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_interface_items.h"
#include "src/ui_kit/button_confirmation.h"

namespace skirmada {

using namespace engine;

namespace {

// The band's height: 50 and the message as wrapped at w.
double band_height(const o_confirmation_window& w, double wrap) {
  // Scale, spacing and wrap width must match those of the drawtext_ext call in on_draw_gui, or the
  // band would not fit its text. A message 60 high gives a band of 110.
  return 50 +
         string_height_scaled(string(w.my_text), real(w.my_text_scale), real(FONT_SPACING), wrap);
}

}  // namespace

void o_confirmation_window::on_create() {
  my_text = "";
  my_vis = 0.0;
  my_font = FONT_REGULAR;
  my_text_scale = 1.0;
  my_text_color = 16777215.0;
  my_background_color = 0.0;
  my_line_color = 8421504.0;
  // Runs before any of the window's own buttons is made, so that they are not among the items
  // switched off.
  elements_deactivated = interface_items_set_inactive();
  my_buttons = ds_list_create();
  set_depth_to_top(true);
  depthsorting_setup(id.value());
}

// Buttons join the depth list after creation, so the depths are handed out anew each step,
// starting from the window's current depth.
void o_confirmation_window::on_step() { depthsorting_process(depth); }

void o_confirmation_window::on_draw_gui() {
  // The fade follows elapsed time and not the frame count. The shade is full at 0.375 (after 0.075
  // s), the band at 0.8 (0.16 s) and the edge lines at 1 (0.2 s).
  my_vis = real(my_vis) + 5 * real(SECONDS_SINCE_UPDATE);
  const double vis = real(my_vis);
  draw_fullscreen_color(std::min(0.75, 2 * vis), 0);
  // Must come before band_height, since text is measured in the font that is current.
  font_set(my_font, 1, 1);
  const double cy = 0.4 * GUIHEIGHT;
  const double wrap = 0.8 * GUIWIDTH;
  const double h = band_height(*this, wrap);
  double tallest = 0;
  // A missing list counts as empty: the band and message are still drawn, just without a row.
  const double n = ds_exists(my_buttons, ds_type_list) ? ds_list_size(my_buttons) : 0;
  for (double i = 0; i < n; ++i) {
    with<o_button>(ds_list_find_value(my_buttons, i),
                   [&tallest](o_button& b) { tallest = std::max(tallest, real(b.height)); });
  }
  const double bg = real(my_background_color), line = real(my_line_color);
  draw_set_alpha(std::min(vis, 0.8));
  // The window is created at the GUI's centre, so a full GUIWIDTH to either side reaches beyond
  // both screen edges.
  draw_rectangle_colour(x - GUIWIDTH, cy - h / 2, x + GUIWIDTH, cy + h / 2, bg, bg, bg, bg, false);
  draw_set_alpha(std::min(vis, 1.0));
  draw_line_width_colour(0, cy - h / 2, GUIWIDTH, cy - h / 2, 3, line, line);
  draw_line_width_colour(0, cy + h / 2, GUIWIDTH, cy + h / 2, 3, line, line);
  // Alpha is shared drawing state and is restored for whatever draws next; the message fades
  // through its own vis argument.
  draw_set_alpha(1);
  drawtext_ext(GUI_XCENTER, cy, string(my_text), real(my_text_scale), real(FONT_SPACING), wrap,
               real(my_text_color), vis);
  // Places the row again at every draw, which also brings new buttons in from off screen. With the
  // band's lower edge at 500 and a tallest button of 90, the row's y is 500 + 45 + 20 = 565.
  if (n > 0)
    organize_instances_into_row(my_buttons, GUI_XCENTER, cy + h / 2 + tallest / 2 + 20, 20, 1, 1);
}

void o_confirmation_window::on_destroy() {
  // The wait keeps the click that closed the window from also pressing a button that lay behind
  // it.
  with<o_button>(o_button_object(), [](o_button& b) { b.click_cooldown = 0.25; });
}

void o_confirmation_window::on_clean_up() {
  if (my_buttons.is_numeric() && ds_exists(my_buttons, ds_type_list)) {
    destroy_instances_in_list(my_buttons, true);
  }
  // With -1 stored, a second clean-up finds no list and does not release the same one twice.
  my_buttons = -1.0;
  if (elements_deactivated.is_numeric() && ds_exists(elements_deactivated, ds_type_list)) {
    // The items are switched on again before the list that names them is destroyed.
    interface_items_set_active(elements_deactivated);
    ds_list_destroy(elements_deactivated);
  }
  elements_deactivated = -1.0;
}

Value o_confirmation_window_register() {
  return object_register<o_confirmation_window>(
      "o_confirmation_window", {.vars = {ENGINE_VAR(o_confirmation_window, my_text),
                                         ENGINE_VAR(o_confirmation_window, my_vis),
                                         ENGINE_VAR(o_confirmation_window, my_font),
                                         ENGINE_VAR(o_confirmation_window, my_text_scale),
                                         ENGINE_VAR(o_confirmation_window, my_text_color),
                                         ENGINE_VAR(o_confirmation_window, my_background_color),
                                         ENGINE_VAR(o_confirmation_window, my_line_color),
                                         ENGINE_VAR(o_confirmation_window, elements_deactivated),
                                         ENGINE_VAR(o_confirmation_window, my_buttons),
                                         ENGINE_VAR(o_confirmation_window, depth_sorting)}});
}

Value o_confirmation_window_object() { return object_of<o_confirmation_window>(); }

void spawn_confirmation_window(Args args) {
  if (instance_exists(o_confirmation_window_object())) return;
  const auto at = [&args](size_t i) { return i < args.size() ? args[i] : Value(); };
  const Value window = instance_create(GUI_XCENTER, GUI_YCENTER, o_confirmation_window_object());
  auto* w = instance_get<o_confirmation_window>(window);
  if (!w) return;
  // These assignments replace the defaults from on_create even when an argument is absent, so
  // leaving one out stores undefined and does not keep the default.
  w->my_text = at(0);
  w->my_text_color = at(1);
  w->my_background_color = at(2);
  w->my_line_color = at(3);
  w->my_font = at(4);
  w->my_text_scale = at(5);
  // The first button's text is at index 7, the second's at 13 and the third's at 19; a call with
  // 13 arguments therefore describes exactly one button.
  for (size_t i = 7; i < args.size(); i += 6) {
    if (args[i] == Value("")) continue;
    confirmation_window_spawn_button(window, at(6), at(i), at(i + 1), at(i + 2), at(i + 3),
                                     at(i + 4), at(i + 5));
  }
}

void confirmation_window_spawn_button(const Value& window, const Value& object, const Value& text,
                                      const Value& color, const Value& callback,
                                      const Value& callback_argument, const Value& hotkey,
                                      const Value& gamepad_key) {
  with<o_confirmation_window>(window, [&](o_confirmation_window& w) {
    const Value button = instance_create(-1000, -1000, object);
    with<button_confirmation>(button, [&](button_confirmation& b) {
      b.scale = 0.9;
      b.my_font = w.my_font;
      b.my_text = text;
      b.my_color = color;
      b.callback = callback;
      b.callback_argument = callback_argument;
      b.my_hotkey = hotkey;
      b.gamepad_key = gamepad_key;
    });
    // The button goes into two lists with different jobs: my_buttons sets its place in the row and
    // gets it destroyed with the window, and depth_sorting keeps it in front of the band.
    ds_list_add(w.my_buttons, button);
    if (!w.depth_sorting.is_array()) w.depth_sorting = array_create(0);
    array_push(w.depth_sorting, button);
  });
}

}  // namespace skirmada
