/*
 * Switches the other interface items off while the window exists and back on at clean-up, by way
 * of one engine list that the window owns in between.
 */
#include "src/screens/o_confirmation_window.h"

#include "engine/core/ds.h"
#include "engine/world/object.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_interface_items.h"

namespace skirmada {

using namespace engine;

void o_confirmation_window::on_create() { elements_deactivated = interface_items_set_inactive(); }

void o_confirmation_window::on_destroy() {
  with<o_button>(o_button_object(), [](o_button& b) { b.click_cooldown = 0.25; });
}

void o_confirmation_window::on_clean_up() {
  // Returns when there is no list to give back, so a repeated clean-up neither reactivates the
  // items nor destroys the list twice.
  if (!elements_deactivated.is_numeric() || !ds_exists(elements_deactivated, ds_type_list)) return;
  interface_items_set_active(elements_deactivated);
  ds_list_destroy(elements_deactivated);
  elements_deactivated = -1.0;
}

Value o_confirmation_window_register() {
  return object_register<o_confirmation_window>(
      "o_confirmation_window", {.vars = {ENGINE_VAR(o_confirmation_window, depth_sorting),
                                         ENGINE_VAR(o_confirmation_window, elements_deactivated)}});
}

Value o_confirmation_window_object() { return object_of<o_confirmation_window>(); }

}  // namespace skirmada
