#include "src/online/tandry_login_chooser.h"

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

const char* method_text_key(double method) {
  switch (static_cast<int>(method)) {
    case 0:
      return "tandry_account_type_email";
    case 1:
      return "tandry_account_type_google";
    case 3:
      return "tandry_account_type_steam";
    case 6:
      return "tandry_account_type_apple";
    default:
      return "tandry_account_type_generic";
  }
}

}  // namespace

void tandry_login_method_chooser_spawn() {
  tl_destroy_cells("tandry_login_menu_body");
  const Value row = array_create(0);
  const Value methods = tandry_get_login_methods();
  for (double i = 0; i < ds_list_size(methods); ++i) {
    const double method = real(ds_list_find_value(methods, i));
    array_push(
        row,
        button_tandry_text(
            tandry_get_text(method_text_key(method)), undefined,
            struct_create({{"method", method}}), function_value([](const Value& self, Args) {
              const Value chosen = self["variables"]["method"];
              with<o_tandry_login_menu>(o_tandry_login_menu_object(),
                                        [&](o_tandry_login_menu& m) { m.login_method = chosen; });
              tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::login_begin));
              return Value();
            }),
            array_of({500, 150})));
  }
  ds_list_destroy(methods);
  tl_add_cell("tandry_login_menu_body",
              struct_create({{"name", "Login Method Chooser"},
                             {"size", array_of({1, -1})},
                             {"cells_type", "column"},
                             {"cells_gap", 30},
                             {"cells_alignment", array_of({1, 1})},
                             {"cells", array_of({text_frame(tandry_get_text("login_choose")),
                                                 struct_create({{"name", "Buttons"},
                                                                {"size", array_of({-1, -1})},
                                                                {"cells_gap", 30},
                                                                {"cells", row}})})}}));
}

}  // namespace skirmada
