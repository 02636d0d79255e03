#include "src/online/tandry_registration.h"

#include "src/online/o_tandry_loader.h"
#include "src/platform/platform_controllers.h"

namespace skirmada {

void tandry_objects_register() {
  o_google_controller_register();
  o_tandry_loader_register();
  o_tandry_user_loader_register();
}

}  // namespace skirmada
