/*
 * Adds a shortcut column to the sign-in menu that switches it straight to a chosen state. Each
 * button carries its state number in its variables, and the shared press action hands that number
 * to the menu objects. A step callback compares the menus' state with the chooser's and shows or
 * hides the whole column to match.
 */
#include "src/online/tandry_login_jump_to.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_users.h"
#include "src/startup/dev_config.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kColumn = "jump_to_interface_container";

Value pair(double a, double b) { return array_of({a, b}); }

Value jump(const Value& self, Args args) {
  const Value target = tandry_button_variable(self, args, "interface_id");
  // The menu object carries out the jump itself; this action only delivers the number stored on
  // the button.
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&target](o_tandry_login_menu& m) {
    m.do_jump_to_interface(target);
    return true;
  });
  return undefined;
}

Value show_on_chooser(const Value&, Args) {
  // Starts as false, so the column is hidden when no menu exists, and one menu in state 0 is
  // enough to show it.
  bool on_chooser = false;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&on_chooser](o_tandry_login_menu& m) {
    if (m.ui_state == Value(0)) on_chooser = true;
    return true;
  });
  tl_set_active(kColumn, on_chooser);
  return undefined;
}

}  // namespace

Value button_tandry_login_jump_to(const Value& interface_id, const Value& text) {
  return button_tandry_text(text, 0.8, struct_create({{"interface_id", interface_id}}),
                            function_value(&jump));
}

void tandry_login_spawn_jump_to_interface_buttons() {
  // Either condition is enough: a developer build needs no staff user, and a staff user needs no
  // developer build.
  if (!dev_config() && !tandry_user_is_staff()) return;
  // The column may be asked for again while it stands, and its id may be registered only once.
  if (tl_exists(kColumn)) return;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [](o_tandry_login_menu& m) {
    // The order here is the order of the buttons from top to bottom. Each number is both the state
    // to jump to and the index of its label: 4 takes the text at ui_state_names[4].
    const double targets[] = {4, 6, 5, 2};
    // The heading is scaled by 0.8 to match the buttons below it.
    const Value label = struct_create(
        {{"size", pair(1, -1)},
         {"renderers", array_of({struct_create(
                           {{"text", "Jump To..."},
                            {"font", FONT_HEADER},
                            {"scale", font_get_scale_for_pt(0.8 * real(TANDRY_FONT_BASE_PT))},
                            {"color", 16777215},
                            {"alignment", pair(1, 1)}})})}});
    const Value cells = array_of({label});
    for (double t : targets) {
      array_push(cells,
                 button_tandry_login_jump_to(t, m.ui_state_names.at(static_cast<int64_t>(t))));
    }
    // The step callback that hides the column is also what shows it again, so it has to keep
    // running while the column is inactive.
    tl_attach("tandry_login_menu",
              struct_create({{"id", kColumn},
                             {"size", pair(480, -1)},
                             {"origin", pair(0, 1)},
                             {"anchor", pair(0, 1)},
                             {"callbacks", array_of({struct_create(
                                               {{"event", "step"},
                                                {"persistent", true},
                                                {"callback", function_value(&show_on_chooser)}})})},
                             {"cells_alignment", pair(0, 2)},
                             {"cells_type", "column"},
                             {"cells_gap", 10},
                             {"cells", cells}}));
    return true;
  });
}

}  // namespace skirmada
