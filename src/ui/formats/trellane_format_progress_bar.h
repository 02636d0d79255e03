#pragma once
// The progress bar widget: a frame whose definition carries a "progress_bar" format draws a
// background rounded rectangle over its edge box and, over it, a fill across its canvas box
// from the left edge to the fraction that the caller's get_progress answers at every draw (not
// clamped). The bar has no input and no state of its own.
//
// Format fields: get_progress (called with no argument; a full bar by default), color and alpha
// of the fill (white, 1), bg_color and bg_alpha of the background (black, 1), corners of both,
// and variables (the caller's record, kept in the properties).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The widget record: properties {get_progress, variables} and the two renderer definitions,
// each without its undefined fields.
class TrellaneProgressBar : public engine::Struct {
 public:
  explicit TrellaneProgressBar(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
