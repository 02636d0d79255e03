#pragma once
// TrellaneTextBounds: one laid-out line of a text renderer, as the editing of a text field
// reads it: which characters of the text it holds (positions from 1) and the rectangle it
// covers on screen.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneTextBounds : public engine::Struct {
 public:
  engine::Value start_pos, end_pos, text, length, width, xscale, yscale;
  engine::Value left, right, top, bottom;

  // left = x - width * halign, right = left + width, top = y - height * valign, bottom = top +
  // height; the height itself is not kept.
  TrellaneTextBounds(const engine::Value& start_pos = engine::undefined,
                     const engine::Value& end_pos = engine::undefined,
                     const engine::Value& text = engine::undefined,
                     const engine::Value& length = engine::undefined,
                     const engine::Value& width = engine::undefined,
                     const engine::Value& height = engine::undefined,
                     const engine::Value& xscale = engine::undefined,
                     const engine::Value& yscale = engine::undefined,
                     const engine::Value& x = engine::undefined,
                     const engine::Value& y = engine::undefined,
                     const engine::Value& halign = engine::undefined,
                     const engine::Value& valign = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
