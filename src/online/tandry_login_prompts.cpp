#include "src/online/tandry_login_prompts.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_users.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kWhite = 16777215;

Value text_frame(const std::string& text) {
  return struct_create(
      {{"name", "Instructions Text"},
       {"size", array_of({2000, -1})},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_REGULAR},
                                              {"scale", font_get_scale_for_pt(TANDRY_FONT_PT)},
                                              {"alignment", array_of({1, 1})},
                                              {"color", kWhite},
                                              {"multi_line", true}})})}});
}

Value state_button(const std::string& text, double state) {
  return button_tandry_text(text, undefined, struct_create({{"state", state}}),
                            function_value([](const Value& self, Args) {
                              tandry_login_menu_set_ui_state(self["variables"]["state"]);
                              return Value();
                            }));
}

}  // namespace

void tandry_login_new_account_ui_spawn() {
  tl_destroy_cells("tandry_login_menu_body");
  tl_add_cell(
      "tandry_login_menu_body",
      struct_create(
          {{"name", "New Account UI"},
           {"size", array_of({1, -1})},
           {"cells_type", "column"},
           {"cells_gap", 30},
           {"cells_alignment", array_of({1, 1})},
           {"cells",
            array_of(
                {text_frame(tandry_get_text("tandry_new_account_almost_done")),
                 struct_create(
                     {{"name", "Buttons"},
                      {"size", array_of({1500, -1})},
                      {"cells_type", "column"},
                      {"cells_gap", 20},
                      {"cells",
                       array_of(
                           {state_button(tandry_get_text("tandry_new_account_button"),
                                         static_cast<double>(TandryLoginUiState::awaiting_login)),
                            state_button(
                                tandry_get_text("tandry_link_account_button"),
                                static_cast<double>(TandryLoginUiState::link_account))})}})})}}));
}

void tandry_login_spinner_spawn() {
  tl_destroy_cells("tandry_login_menu_body");
  tl_add_cell("tandry_login_menu_body",
              struct_create({{"name", "Spinner UI"},
                             {"size", array_of({1, -1})},
                             {"cells_type", "column"},
                             {"cells_gap", 30},
                             {"cells_alignment", array_of({1, 1})},
                             {"cells", array_of({text_frame(tandry_get_text("login_waiting")),
                                                 tandry_spinner_frame(200)})}}));
}

}  // namespace skirmada
