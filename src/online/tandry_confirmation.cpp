#include "src/online/tandry_confirmation.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/screens/skd_confirmation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

namespace {

// Whether the game's dialog now open was opened as the service's.
bool service_dialog_open = false;

}  // namespace

bool tandry_confirmation_exists() {
  if (tl_exists("tandry_confirmation")) return true;
  if (!skd_confirmation_exists()) service_dialog_open = false;
  return service_dialog_open;
}

void tandry_confirmation_dismiss() {
  if (!tandry_confirmation_exists()) return;
  service_dialog_open = false;
  skd_confirmation_dismiss();
}

void tandry_spawn_confirmation(const engine::Value& header, const engine::Value& body,
                               const engine::Value&, const engine::Value& buttons) {
  spawn_skd_confirmation(header, body, engine::struct_create(),
                         buttons.is_undefined() ? engine::array_create(0) : buttons);
  service_dialog_open = skd_confirmation_exists();
}

}  // namespace skirmada
