#include "src/online/tandry_login_jump_to.h"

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

void tandry_login_spawn_jump_to_interface_buttons() {
  if (!static_cast<bool>(DEVELOPER_MODE) && !tandry_user_is_staff()) return;
  if (tl_exists("jump_to_interface_container")) return;
  Value names;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&](o_tandry_login_menu& m) {
    names = m.ui_state_names;
    return false;
  });
  if (!names.is_array()) return;
  const Value cells = array_create(0);
  for (const double state : {4.0, 6.0, 5.0, 2.0}) {
    array_push(cells,
               button_tandry_text(string(names.at(state)), 0.6, struct_create({{"state", state}}),
                                  function_value([](const Value& self, Args) {
                                    with<o_tandry_login_menu>(o_tandry_login_menu_object(),
                                                              [](o_tandry_login_menu& m) {
                                                                m.jumped_to_interface = true;
                                                              });
                                    tandry_login_menu_set_ui_state(self["variables"]["state"]);
                                    return Value();
                                  }),
                                  array_of({400, -1})));
  }
  tl_attach("tandry_login_menu", struct_create({{"id", "jump_to_interface_container"},
                                                {"size", array_of({-1, -1})},
                                                {"anchor", array_of({0, 1})},
                                                {"origin", array_of({0, 1})},
                                                {"cells_type", "column"},
                                                {"cells_gap", 10},
                                                {"cells", cells}}));
}

}  // namespace skirmada
