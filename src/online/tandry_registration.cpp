/*
 * Registers a run of the client's objects with the engine by calling their register functions one
 * after another; the sequence of the calls is the only logic, so a new object goes in after the
 * object it inherits from.
 */
#include "src/online/tandry_registration.h"

#include "src/online/o_tandry_account_deletion.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/o_tandry_login_manager.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/platform/platform_controllers.h"

namespace skirmada {

void tandry_objects_register() {
  o_google_controller_register();
  o_tandry_loader_register();
  o_tandry_user_loader_register();
  o_tandry_user_manager_register();
  o_tandry_email_adder_register();
  o_tandry_account_deletion_register();
  o_tandry_login_menu_register();
  o_tandry_login_manager_register();
}

}  // namespace skirmada
