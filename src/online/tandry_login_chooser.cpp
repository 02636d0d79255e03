/*
 * Builds the row of sign-in buttons and routes their presses. A button carries its method number
 * in its own variables, and the press action reads it back from there and passes it to the sign-in
 * menu objects. Method 1 takes a detour through a confirmation dialog, whose accepting button
 * carries the same number on to a second action. The screen itself keeps no state: what was chosen
 * lives on the menu object.
 */
#include "src/online/tandry_login_chooser.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/text/string_utils.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;
constexpr double kApple = 6;
constexpr double kWindowsOs = 0;

Value pair(double a, double b) { return array_of({a, b}); }

// The method comes from the pressed button's variables, so one function serves the buttons of all
// methods.
Value press(const Value& self, Args args) {
  tandry_login_method_pressed(tandry_button_variable(self, args, "login_method"));
  return undefined;
}

Value open_browser(const Value& self, Args args) {
  tandry_login_method_open_browser(tandry_button_variable(self, args, "login_method"));
  return undefined;
}

// Looks up the account name under the method number written as text, since struct keys are
// strings. A method without an entry asks for the text of "" instead of passing undefined on.
void browser_confirmation(o_tandry_login_menu& menu, const Value& m) {
  const Value key = struct_get(menu.login_account_names, string(m));
  const std::string account = tandry_get_text(key.is_undefined() ? Value("") : key);
  std::string text = string(string_interpolate(tandry_get_text("login_browser_confirm"), account));
  if (check_on_platform(kWindowsOs)) text += "\n" + tandry_get_text("default_html");
  // The method travels in the second button's variables because open_browser reads it from there
  // after this function has returned. The first button has no action, only "back".
  tandry_spawn_confirmation(
      undefined, text, undefined,
      array_of({Value(struct_new<TandryConfirmationButton>(Value(loctext("rst_nevermind")),
                                                           undefined, undefined, Value("back"))),
                Value(struct_new<TandryConfirmationButton>(
                    Value(loctext("rst_open_browser")), struct_create({{"login_method", m}}),
                    function_value(&open_browser), undefined))}));
}

}  // namespace

void tandry_login_method_pressed(const Value& m) {
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&m](o_tandry_login_menu& menu) {
    // Method 1 does not start the attempt here; it goes on only if the dialog's second button is
    // pressed.
    if (m == Value(1)) {
      browser_confirmation(menu, m);
    } else {
      menu.do_attempt_login_begin(m);
    }
    return true;
  });
}

void tandry_login_method_open_browser(const Value& m) {
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&m](o_tandry_login_menu& menu) {
    menu.do_set_login_method(m);
    return true;
  });
  // The dialog goes last, after the menus have been given the method that its button carried.
  tandry_confirmation_dismiss();
}

Value button_tandry_login_method(const Value& login_method) {
  // The fraction is cut off, so 2.7 becomes 2, and the variable, the Apple test and the sprite
  // index all use the same whole number.
  const double m = static_cast<double>(static_cast<int64_t>(real(login_method)));
  const bool apple = m == kApple;
  // The test for a negative number must come before the cast to size_t, which is undefined for a
  // negative double. A number past the end of the sprite list gives sprite -1.
  const Value sprite = m >= 0 && TANDRY_LOGIN_SPRITES.is_array() &&
                               static_cast<size_t>(m) < array_length(TANDRY_LOGIN_SPRITES)
                           ? TANDRY_LOGIN_SPRITES.at(static_cast<int64_t>(m))
                           : Value(-1);
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"variables", struct_create({{"login_method", m}})},
                                      {"action", function_value(&press)}});
  return struct_create({{"size", 320},
                        {"padding", apple ? 0 : 0.1},
                        {"format", format},
                        {"renderers", array_of({apple ? Value() : background_renderer(0, kGold),
                                                struct_create({{"sprite", sprite}})})}});
}

void tandry_login_method_chooser_spawn() {
  const Value body = "tandry_login_menu_body";
  tl_destroy_cells(body);
  const Value header = struct_create(
      {{"name", "Sign-in Header"},
       {"size", pair(1, -1)},
       {"renderers",
        array_of({struct_create(
            {{"text", string_interpolate(loctext("rst_login_choose"), loctext("game_title"))},
             {"font", FONT_REGULAR},
             {"scale", font_get_scale_for_pt(TANDRY_FONT_PT)},
             {"alignment", pair(1, 1)},
             {"color", 16777215}})})}});
  // The row takes this array while it is still empty and the loop below fills it, so the code
  // relies on both names meaning the same array. Replacing the array instead of pushing into it
  // would leave the row empty.
  const Value buttons = array_create(0);
  const Value row = struct_create({{"name", "Buttons Row"},
                                   {"size", pair(1, -1)},
                                   {"cells_gap", 30},
                                   {"cells_alignment", pair(1, 1)},
                                   {"cells", buttons}});
  const Value padding = struct_create({{"name", "Padding"}, {"size", 200}});
  const Value root = struct_create({{"name", "Login Method Chooser"},
                                    {"size", pair(1, -1)},
                                    {"cells_type", "column"},
                                    {"cells_gap", 30},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells", array_of({header, row, padding})}});
  const double list = tandry_get_login_methods();
  for (double i = 0; i < ds_list_size(list); ++i) {
    array_push(buttons, button_tandry_login_method(ds_list_find_value(list, i)));
  }
  // The list belongs to this function once it is handed over, and a ds_list is not freed by
  // itself, so it is destroyed after the last button is read.
  ds_list_destroy(list);
  tl_add_cell(body, root, undefined);
}

}  // namespace skirmada
