#include "src/combat/nuclear_codes.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/combat/dynamic_timers.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

Value nuclear_codes_frame() {
  if (!relic_owned("r_nuclear_codes")) return undefined;
  const Value relic = relic_get("r_nuclear_codes");
  const Value icon = relic.is_struct_value() ? relic["icon"] : Value();
  const Value renderers = array_create(0);
  if (!icon.is_undefined()) array_push(renderers, struct_create({{"sprite", icon}}));
  return struct_create(
      {{"id", "nuclear_code"}, {"size", DYNAMIC_TIMERS_ICON_SIZE}, {"renderers", renderers}});
}

}  // namespace skirmada
