#include "src/online/tandry_confirmation.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/screens/skd_confirmation.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

bool tandry_confirmation_exists() {
  return tl_exists("tandry_confirmation") || skd_confirmation_exists();
}

void tandry_confirmation_dismiss() {
  if (tl_exists("tandry_confirmation")) tl_destroy("tandry_confirmation");
  skd_confirmation_dismiss();
}

void tandry_spawn_confirmation(const engine::Value& header, const engine::Value& body,
                               const engine::Value&, const engine::Value& buttons) {
  spawn_skd_confirmation(header, body, engine::struct_create(),
                         buttons.is_undefined() ? engine::array_create(0) : buttons);
}

}  // namespace skirmada
