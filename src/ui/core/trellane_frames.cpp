#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneFrames::type_info() {
  static const StructType t(
      "TrellaneFrames", nullptr,
      {ENGINE_FIELD(TrellaneFrames, total_seconds), ENGINE_FIELD(TrellaneFrames, seconds_delta),
       ENGINE_FIELD(TrellaneFrames, focus_frame), ENGINE_FIELD(TrellaneFrames, virtual_inputs),
       ENGINE_FIELD(TrellaneFrames, input_mode)},
      struct_factory<TrellaneFrames>);
  return t;
}

TrellaneFrames::TrellaneFrames() : Struct(type_info()), virtual_inputs(engine::struct_create()) {}

void trellaneframes_unit_start() { TRELLANEFRAMES = make_ref<TrellaneFrames>(); }

}  // namespace skirmada
