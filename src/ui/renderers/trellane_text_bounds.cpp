/*
 * Holds one laid-out line of text and turns its position, size and alignment into a rectangle. The
 * constructor does the work and nothing here updates the edges afterwards, so they describe the
 * line as it was when constructed.
 */
#include "src/ui/renderers/trellane_text_bounds.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneTextBounds::type_info() {
  static const StructType t(
      "TrellaneTextBounds", nullptr,
      {ENGINE_FIELD(TrellaneTextBounds, start_pos), ENGINE_FIELD(TrellaneTextBounds, end_pos),
       ENGINE_FIELD(TrellaneTextBounds, text), ENGINE_FIELD(TrellaneTextBounds, length),
       ENGINE_FIELD(TrellaneTextBounds, width), ENGINE_FIELD(TrellaneTextBounds, xscale),
       ENGINE_FIELD(TrellaneTextBounds, yscale), ENGINE_FIELD(TrellaneTextBounds, left),
       ENGINE_FIELD(TrellaneTextBounds, right), ENGINE_FIELD(TrellaneTextBounds, top),
       ENGINE_FIELD(TrellaneTextBounds, bottom)},
      struct_factory<TrellaneTextBounds>);
  return t;
}

TrellaneTextBounds::TrellaneTextBounds(const Value& start, const Value& end, const Value& line,
                                       const Value& count, const Value& w, const Value& height,
                                       const Value& sx, const Value& sy, const Value& x,
                                       const Value& y, const Value& halign, const Value& valign)
    : Struct(type_info()),
      start_pos(start),
      end_pos(end),
      text(line),
      length(count),
      width(w),
      xscale(sx),
      yscale(sy) {
  // halign and valign are the fractions of the size that lie before the given point: x 100, width
  // 40 and halign 0.5 run from 80 to 120, and y 50, height 20 and valign 1 from 30 to 50. xscale
  // and yscale take no part in this.
  left = x.number() - w.number() * halign.number();
  right = left.number() + w.number();
  top = y.number() - height.number() * valign.number();
  bottom = top.number() + height.number();
}

}  // namespace skirmada
