/*
 * Builds the frame of the sign-in menu and swaps the screen inside it as the state changes. The
 * frame has a logo, an empty body and a bottom text; the body is the one part that is rebuilt, and
 * it is found by its id. A state change is stored on the menu object first, and then the body is
 * spawned from the stored state, so the two calls depend on that order. The help links and the
 * back button are attached to the frame and outlast a change of screen.
 */
#include "src/online/tandry_login_menu.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_login_chooser.h"
#include "src/online/tandry_login_email_ui.h"
#include "src/online/tandry_login_jump_to.h"
#include "src/online/tandry_login_link_ui.h"
#include "src/online/tandry_login_prompts.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_tl.h"
#include "src/platform/os_browser.h"
#include "src/platform/platform_checks.h"
#include "src/screens/mainmenu.h"
#include "src/startup/init_qlory.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;  // RGB E4 A0 21

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

}  // namespace

void tandry_login_menu_spawn() {
  // A second sign-in object finds the screen built: registering the root's id again would be
  // the framework's fatal error.
  if (tl_exists("tandry_login_menu")) return;
  // Starts without cells; the screen for the current state is put in once the frame is registered.
  const Value body = struct_create({{"id", "tandry_login_menu_body"},
                                    {"priority", 1},
                                    {"size", pair(1, 0)},
                                    {"cells_type", "column"},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells", array_create(0)}});
  tl_parse(struct_create({{"id", "tandry_login_menu"},
                          {"size", pair(RESOLUTION_SAFE_WIDTH, GUIHEIGHT)},
                          {"position", pair(GUI_XCENTER, GUI_YCENTER)},
                          {"callbacks", array_of({tandry_ui_root_resize_callback()})},
                          {"padding", 60},
                          {"cells_type", "column"},
                          {"cells_gap", 20},
                          {"cells", array_of({tandry_login_ui_game_logo(), body,
                                              tandry_login_ui_bottom_text_frame_with_logo()})},
                          {"attachments", array_of({tandry_login_menu_help_buttons()})}}));
  // These three calls find the menu or its body by id, so they have to come after tl_parse.
  tandry_login_menu_spawn_body();
  tandry_spawn_login_back("tandry_login_menu");
  tandry_login_spawn_jump_to_interface_buttons();
}

// Removing the root also lets the next spawn build the menu again, since that is skipped while the
// root's id exists.
void tandry_login_menu_despawn() { tl_destroy("tandry_login_menu"); }

void tandry_login_menu_set_ui_state(const Value& state) {
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&](o_tandry_login_menu& m) {
    // Asking for the state already shown changes nothing: no field is reset, and the body is not
    // rebuilt, so a half-typed address stays.
    if (m.ui_state == state) return;
    echo("Changing Tandry login menu state from", m.ui_state, "to", state);
    // Has to be stored before the body is spawned, because the spawn reads the state back from the
    // menu object.
    m.ui_state = state;
    // Back at the chooser everything belonging to the last attempt is dropped: method, request
    // ids, address, nonce and confirmation count. The attempted_link flag is left alone, as the
    // linking screen needs it for its retry notice.
    if (state == Value(static_cast<double>(TandryLoginUiState::method_chooser))) {
      m.login_method = -1;
      m.nonce_http_id = -1;
      m.login_http_id = -1;
      m.nonce_consume_http_id = -1;
      m.user_email_address = "";
      m.confirmation_attempts = 0;
      m.confirmation_timer = -1;
      m.nonce = "";
    } else if (state == Value(static_cast<double>(TandryLoginUiState::email))) {
      m.nonce = "";
      m.nonce_http_id = -1;
      m.login_http_id = -1;
      m.user_email_address = "";
    }
    tandry_login_menu_spawn_body();
  });
}

void tandry_login_menu_spawn_body() {
  tl_destroy_cells("tandry_login_menu_body");
  // The e-mail screen hides the help links while an on-screen keyboard shows, and its toggle
  // goes with it: a screen left with the keyboard up would leave them hidden for good.
  if (!tl_virtual_keyboard_showing()) tl_set_active("tandry_help_area", true, undefined);
  // The states are copied out first and the screens built after the walk over the menus has ended,
  // because the screen functions walk the same menus themselves. An undefined state becomes -1,
  // which has no screen.
  std::vector<double> states;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&](o_tandry_login_menu& m) {
    states.push_back(m.ui_state.is_undefined() ? -1 : real(m.ui_state));
  });
  for (const double state : states) {
    // Only whole numbers may pick a screen. A state of 2.5 is cut to 2, differs from the original
    // and so becomes -1, instead of opening the e-mail screen.
    switch (static_cast<int>(state) == state ? static_cast<int>(state) : -1) {
      case 0:
        tandry_login_method_chooser_spawn();
        break;
      case 2:
        tandry_login_email_method_ui_spawn();
        break;
      case 5:
        tandry_login_account_link_ui_spawn();
        break;
      case 6:
        tandry_login_new_account_ui_spawn();
        break;
      // These four states differ in what is being waited for but share the one spinner screen.
      case 4:
      case 7:
      case 8:
      case 9:
        tandry_login_spinner_spawn();
        break;
      // States without a screen, such as 1 and 3, leave the body as empty as it was made above.
      default:
        break;
    }
  }
}

Value tandry_login_menu_help_buttons() {
  // The help links need a web browser, so without one there is no help area, and the menu's
  // attachment list holds undefined in its place.
  if (!os_has_browser()) return undefined;
  return struct_create({{"id", "tandry_help_area"},
                        {"name", "Help Area"},
                        {"size", pair(560, -1)},
                        {"anchor", pair(1, 0)},
                        {"origin", pair(1, 0)},
                        {"cells_alignment", pair(2, 0)},
                        {"cells_type", "column"},
                        {"cells_gap", 5},
                        {"cells", array_of({button_tandry_cribnote(), button_tandry_terms(),
                                            button_tandry_privacy(), button_tandry_help()})}});
}

// The height is three tenths of the safe height, so 1440 gives 432.
Value tandry_login_ui_game_logo() {
  return struct_create(
      {{"padding", pair(0, pair(40, 0))},
       {"size", pair(-1, real(RESOLUTION_SAFE_HEIGHT) * 0.3)},
       {"renderers", array_of({struct_create({{"sprite", title_sprite_get()}})})}});
}

Value tandry_login_ui_bottom_text_frame_with_logo() {
  const Value logo = struct_create(
      {{"size", pair(-1, 150)},
       {"padding", pair(0, pair(0, 10))},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_tandry_logo")}})})}});
  return struct_create({{"name", "Tandry Bottom Text Frame"},
                        {"cells_type", "column"},
                        {"size", pair(-1, -1)},
                        {"cells", array_of({logo, tandry_login_ui_bottom_text_frame()})}});
}

// Splits the bottom text at its line breaks and makes a frame of its own for each line, stacked in
// a column.
Value tandry_login_ui_bottom_text_frame() {
  const Value cells = array_create(0);
  const std::string text = tandry_menu_get_bottom_text();
  const double scale = font_get_scale_for_pt(real(TANDRY_FONT_PT) * 0.7);
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    // The last piece has no line break after it, and a length of npos takes everything that is
    // left. For "ab\ncd" the first pass finds the break at 2 and takes "ab", and the second starts
    // at 3 and takes "cd".
    const std::string piece = text.substr(start, end == std::string::npos ? end : end - start);
    array_push(cells,
               struct_create({{"size", pair(-1, -1)},
                              {"renderers", array_of({struct_create({{"text", piece},
                                                                     {"font", FONT_REGULAR},
                                                                     {"scale", scale},
                                                                     {"alignment", pair(1, 1)},
                                                                     {"color", kGold}})})}}));
    // Tested after the piece is added, so the last line is not lost; an empty text still gives one
    // empty line, and a break at the end gives an empty last line.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return struct_create({{"name", "Tandry Bottom Text Frame"},
                        {"cells_type", "column"},
                        {"size", pair(-1, -1)},
                        {"cells", cells}});
}

void tandry_spawn_login_back(const Value& parent) {
  // Without a parent there is nothing to attach to, and the fixed id allows one back container at
  // a time, whichever parent asks for it.
  if (parent.is_undefined() || tl_exists("tandry_login_back_container")) return;
  // The quit button is added only where the game can close itself; elsewhere its place holds
  // undefined and the back button stands alone.
  tl_attach(
      parent,
      struct_create({{"id", "tandry_login_back_container"},
                     {"size", pair(-1, -1)},
                     {"anchor", pair(0, 0)},
                     {"origin", pair(0, 0)},
                     {"cells_gap", 10},
                     {"cells", array_of({button_tandry_back(),
                                         os_can_exit_game() ? button_tandry_quit() : Value()})}}));
}

}  // namespace skirmada
