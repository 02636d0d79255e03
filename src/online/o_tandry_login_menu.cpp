#include "src/online/o_tandry_login_menu.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/graphics/resolution.h"
#include "src/online/tandry_widgets.h"
#include "src/startup/init_qlory.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

Value o_tandry_login_menu_register() {
  return object_register<o_tandry_login_menu>(
      "o_tandry_login_menu", {.vars = {ENGINE_VAR(o_tandry_login_menu, ui_state)}});
}
Value o_tandry_login_menu_object() { return object_of<o_tandry_login_menu>(); }

void o_tandry_login_menu::on_create() {
  ui_state = 0;
  tandry_login_menu_spawn();
}

void o_tandry_login_menu::on_clean_up() { tandry_login_menu_despawn(); }

void tandry_login_menu_spawn() {
  const Value body = struct_create({{"id", "tandry_login_menu_body"},
                                    {"size", array_of({2400, 0})},
                                    {"cells_type", "column"},
                                    {"cells_alignment", array_of({1, 1})},
                                    {"cells", array_create(0)}});
  const Value back = struct_create({{"origin", array_of({0, 0})},
                                    {"anchor", array_of({0, 0})},
                                    {"template", button_tandry_back()}});
  tl_parse(struct_create({{"id", "tandry_login_menu"},
                          {"size", array_of({RESOLUTION_SAFE_WIDTH, GUIHEIGHT})},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"padding", 60},
                          {"cells_type", "column"},
                          {"cells_gap", 20},
                          {"cells", array_of({tandry_login_ui_game_logo(), body,
                                              tandry_login_ui_bottom_text_frame_with_logo()})},
                          {"attachments", array_of({back, tandry_login_menu_help_buttons()})}}));
}

void tandry_login_menu_despawn() {
  if (tl_exists("tandry_login_menu")) tl_destroy("tandry_login_menu");
}

bool tandry_login_perform_back_action() {
  if (!instance_exists(o_tandry_login_menu_object())) return false;
  instance_destroy(o_tandry_login_menu_object());
  return true;
}

}  // namespace skirmada
