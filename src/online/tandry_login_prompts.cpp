/*
 * Fills the sign-in menu's body with the new-account prompt or the waiting block. Both empty the
 * body first and then add a column of frames, so neither piles up on the previous state's screen.
 * The prompt's two buttons act on the menu objects through tandry_login_menu_set_ui_state, which
 * rebuilds the body in turn: creating an account leads to state 7 and the waiting block, linking
 * leads to state 5.
 */
#include "src/online/tandry_login_prompts.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/text/string_utils.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_texts.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kBody = "tandry_login_menu_body";

Value pair(double a, double b) { return array_of({a, b}); }

// Both bodies use it for their text; the scale is computed from TANDRY_FONT_PT, so a change of the
// service's point size reaches all of these frames.
Value text_frame(const char* name, const Value& text) {
  return struct_create(
      {{"name", name},
       {"size", pair(2000, -1)},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_REGULAR},
                                              {"scale", font_get_scale_for_pt(TANDRY_FONT_PT)},
                                              {"alignment", pair(1, 1)},
                                              {"color", 16777215},
                                              {"multi_line", true}})})}});
}

}  // namespace

Value _button_tandry_login_new_account() {
  return button_tandry_text(loctext("rst_tandry_new_account_button"), undefined, undefined,
                            function_value([](const Value&, Args) {
                              with<o_tandry_login_menu>(
                                  o_tandry_login_menu_object(), [](o_tandry_login_menu& m) {
                                    // The request id is stored before the state changes; entering
                                    // 7 leaves it alone, whereas entering 0 or 2 would clear it.
                                    m.login_http_id = tandry_http_request(m.new_account_url);
                                    // This call itself walks the menus whose state differs, so
                                    // with two menus the first pass moves both and the second
                                    // finds nothing to change.
                                    tandry_login_menu_set_ui_state(7);
                                    return true;
                                  });
                              return Value();
                            }));
}

Value _button_tandry_login_link_account() {
  return button_tandry_text(loctext("rst_tandry_link_account_button"), undefined, undefined,
                            function_value([](const Value&, Args) {
                              // No request goes out here, unlike account creation; without a menu
                              // object a press does nothing.
                              if (instance_exists(o_tandry_login_menu_object())) {
                                tandry_login_menu_set_ui_state(5);
                              }
                              return Value();
                            }));
}

void tandry_login_new_account_ui_spawn() {
  tl_destroy_cells(kBody);
  const Value text =
      string_interpolate(tandry_get_text("tandry_new_account_almost_done"), loctext("game_title"));
  const Value instructions = text_frame("Instructions Text", text);
  const Value create = _button_tandry_login_new_account();
  const Value link = _button_tandry_login_link_account();
  const Value buttons = struct_create({{"name", "Buttons"},
                                       {"size", pair(1500, -1)},
                                       {"cells_type", "column"},
                                       {"cells_gap", 20},
                                       {"cells_alignment", pair(1, 1)},
                                       {"cells", array_of({create, link})}});
  // Has no renderers or cells: as the last cell of the column it only takes up room below the
  // buttons.
  const Value padding = struct_create({{"name", "Padding"}, {"size", 200}});
  tl_add_cell(kBody, struct_create({{"name", "New Account UI"},
                                    {"size", pair(1, -1)},
                                    {"cells_type", "column"},
                                    {"cells_gap", 30},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells", array_of({instructions, buttons, padding})}}));
}

void tandry_login_spinner_spawn() {
  tl_destroy_cells(kBody);
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [](o_tandry_login_menu& m) {
    const double method = real(m.login_method);
    // The test for a negative id comes first, since casting a negative double to size_t is
    // undefined. An id outside the help array, such as -1, or 8 with 8 entries, gives an undefined
    // key, and the help frame is then built with an empty text.
    const Value key =
        method >= 0 && static_cast<size_t>(method) < array_length(m.login_method_helptext)
            ? m.login_method_helptext.at(static_cast<int64_t>(method))
            : Value();
    const std::string help = key.is_undefined() ? std::string() : tandry_get_text(key);
    Value note;
    font_set(FONT_REGULAR, 1, 1);
    // Method 1, the browser sign-in, gets a second line; for other methods note stays undefined
    // and so does the middle cell.
    if (m.login_method == Value(1)) note = tandry_get_text("default_html");
    const Value help_frame = text_frame("Instructions Text", help);
    const Value note_frame = note.is_undefined() ? Value() : text_frame("Secondary Text", note);
    tl_add_cell(
        kBody,
        struct_create({{"name", "Tandry Login Spinner"},
                       {"size", pair(1, -1)},
                       {"cells_alignment", pair(1, 1)},
                       {"cells_type", "column"},
                       {"cells_gap", 30},
                       {"cells", array_of({help_frame, note_frame, tandry_spinner_frame(500)})}}));
    return true;
  });
}

}  // namespace skirmada
