/*
 * Builds the screen that sends the player to a web page to link accounts and then takes the report
 * that it is done. The address exists in two forms, one to read and one to open, both made from
 * the configured domain and the platform's linking segment. Reporting the link sets a flag on the
 * menu object and goes back to the chooser; when this screen is built again, that flag brings up
 * the retry notice.
 */
#include "src/online/tandry_login_link_ui.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/text/string_utils.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/platform/os_browser.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kWhite = 16777215;

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

// Shared by the retry notice and the instructions, so both keep the same width, font and wrapping.
Value text_frame(const Value& text) {
  return struct_create(
      {{"name", "Instructions Text"},
       {"size", pair(2000, -1)},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_REGULAR},
                                              {"scale", font_get_scale_for_pt(TANDRY_FONT_PT)},
                                              {"alignment", pair(1, 1)},
                                              {"color", kWhite},
                                              {"multi_line", true}})})}});
}

// Returns ids and not pointers, so that callers can change the screen between menus and look each
// one up again before using it.
std::vector<Value> menus() {
  std::vector<Value> ids;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(),
                            [&](o_tandry_login_menu& m) { ids.push_back(m.id); });
  return ids;
}

}  // namespace

std::string tandry_login_link_shown_address() {
  const std::string segment = string(ACCOUNT_LINKING_URL);
  // A segment "abc" gives the domain followed by "/connect/abc", an empty one the domain followed
  // by "/account". The scheme is left out because this form is only shown as text.
  return tandry_config().domain + "/" + (segment.empty() ? "account" : "connect/" + segment);
}

std::string tandry_login_link_open_address() {
  return "https://" + tandry_config().domain + "/connect/" + string(ACCOUNT_LINKING_URL);
}

Value _button_tandry_login_link_url() {
  // The undefined result goes straight into the button column's cell list, where the proceed
  // button still follows it.
  if (!os_has_browser()) return undefined;
  return button_tandry_text(loctext("rst_tandry_link_account_url"), undefined, undefined,
                            function_value([](const Value&, Args) {
                              // The address is put together at the press and not when the button
                              // is built. Without a sign-in menu nothing is opened.
                              for (size_t i = 0; i < menus().size(); ++i) {
                                scr_open_url(tandry_login_link_open_address());
                              }
                              return Value();
                            }));
}

Value _button_tandry_login_link_proceed() {
  return button_tandry_text(
      loctext("rst_tandry_link_account_button_proceed"), undefined, undefined,
      function_value([](const Value&, Args) {
        for (const Value& id : menus()) {
          o_tandry_login_menu* m = instance_get<o_tandry_login_menu>(id);
          if (!m) continue;
          // Set before the state changes and not cleared by the return to the chooser, so the flag
          // is still there if the next sign-in leads back to this screen.
          m->attempted_link = true;
          // This call changes all sign-in menus and rebuilds the body, which removes the very
          // button whose action is running. For a further menu in the loop the state is already
          // set, and the call then does nothing.
          tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::method_chooser));
        }
        return Value();
      }));
}

void tandry_login_account_link_ui_spawn() {
  // Emptied once before the loop, so the old screen goes even when there is no menu to build for.
  tl_destroy_cells("tandry_login_menu_body");
  for (const Value& id : menus()) {
    o_tandry_login_menu* m = instance_get<o_tandry_login_menu>(id);
    if (!m) continue;
    const std::string shown = tandry_login_link_shown_address();
    // Undefined until a link has been reported. It keeps the first place in the cell list below,
    // so the notice stands above the instructions.
    const Value retry = static_cast<bool>(m->attempted_link)
                            ? text_frame(tandry_get_text("tandry_link_retry"))
                            : Value();
    const Value instructions =
        text_frame(string_interpolate(tandry_get_text("tandry_link_account_message"), shown));
    const Value buttons = struct_create(
        {{"name", "Buttons"},
         {"size", pair(1500, -1)},
         {"cells_gap", 20},
         {"cells_type", "column"},
         {"cells_alignment", pair(1, 1)},
         {"cells",
          array_of({_button_tandry_login_link_url(), _button_tandry_login_link_proceed()})}});
    tl_add_cell(
        "tandry_login_menu_body",
        struct_create({{"name", "New Account UI"},
                       {"size", pair(1, -1)},
                       {"cells_alignment", pair(1, 1)},
                       {"cells_type", "column"},
                       {"cells_gap", 30},
                       {"cells", array_of({retry, instructions, buttons,
                                           struct_create({{"name", "Padding"}, {"size", 200}})})}}),
        undefined);
  }
}

}  // namespace skirmada
