#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

TrellaneFrames::TrellaneFrames() : Struct(type_info()), virtual_inputs(struct_create()) {}

const StructType& TrellaneFrames::type_info() {
  static const StructType& t = *new StructType(
      "TrellaneFrames", nullptr,
      {ENGINE_FIELD(TrellaneFrames, focus_frame), ENGINE_FIELD(TrellaneFrames, virtual_inputs),
       ENGINE_FIELD(TrellaneFrames, input_mode)},
      struct_factory<TrellaneFrames>);
  return t;
}

void trellaneframes_unit_start() { TRELLANEFRAMES = make_ref<TrellaneFrames>(); }

}  // namespace skirmada
