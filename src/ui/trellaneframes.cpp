#include "src/ui/trellaneframes.h"

#include "engine/core/math.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneFrames::type_info() {
  static const StructType t(
      "TrellaneFrames", nullptr,
      {ENGINE_FIELD(TrellaneFrames, seconds_delta), ENGINE_FIELD(TrellaneFrames, frames)},
      struct_factory<TrellaneFrames>);
  return t;
}

TrellaneFrames::TrellaneFrames() : Struct(type_info()) { frames = struct_create(); }

void o_trellaneframes_register() {
  object_register<o_trellaneframes>("o_trellaneframes", {.persistent = true});
}
Value o_trellaneframes_object() { return object_of<o_trellaneframes>(); }

void o_trellaneframes::on_draw_gui() {
  if (auto* r = static_cast<TrellaneFrames*>(
          TRELLANEFRAMES.is_struct_value() ? TRELLANEFRAMES.struct_obj() : nullptr)) {
    r->seconds_delta = engine::min({0.1, delta_time() / 1000000});
  }
}

void trellaneframes_init() {
  TRELLANEFRAMES = Value(struct_new<TrellaneFrames>());
  instance_create(o_trellaneframes_object());
}

double trellaneframes_seconds_delta() {
  return TRELLANEFRAMES.is_struct_value() ? TRELLANEFRAMES["seconds_delta"].number() : 0;
}

}  // namespace skirmada
