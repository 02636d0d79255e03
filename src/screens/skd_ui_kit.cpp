/*
 * Builds plain frame definitions as nested structs; nothing is drawn or registered here. The
 * header nests a content-sized label in a full-width frame that carries the strip, while the
 * horizontal filigree is a single frame meant to be attached to a parent.
 */
#include "src/screens/skd_ui_kit.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "src/screens/background_renderer.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

namespace {

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

}  // namespace

Value header_with_filigree_backing(const Value& text, const Value& /*width*/,
                                   const Value& filigree_color, const Value& text_color,
                                   const Value& shadow_color, const Value& backing_color,
                                   const Value& text_scale, const Value&, const Value&) {
  // In fractions of the frame, the band runs from 0.45 to 0.55 of the height, a tenth of it,
  // behind the label.
  const Value strip = struct_create(
      {{"color", filigree_color}, {"points", pair(pair(0, 0.45), pair(1, 0.55))}, {"corners", 0}});
  const Value label = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", array_of({40, 10})},
       {"renderers", array_of({background_renderer(backing_color),
                               struct_create({
                                   {"text", text},
                                   {"color", text_color},
                                   {"shadow_color", shadow_color},
                                   {"shadow_offset", pair(4, 4)},
                                   {"scale", text_scale.is_undefined() ? Value(1) : text_scale},
                                   {"alignment", pair(1, 1)},
                               })})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_alignment", pair(1, 1)},
                        {"renderers", strip},
                        {"cells", array_of({label})}});
}

// With its own centre pinned to the middle of the parent's bottom edge, half of the 8-pixel height
// lies above that edge and half below. The fallback colour keeps red in the low byte: 0x21A0E4 is
// #E4A021.
Value horizontal_filigree_frame(const Value& width, const Value& color) {
  return struct_create(
      {{"size", array_of({width, 8})},
       {"anchor", pair(0.5, 1)},
       {"origin", pair(0.5, 0.5)},
       {"renderers", struct_create({{"color", color.is_undefined() ? Value(0x21A0E4) : color},
                                    {"corners", 0}})}});
}

}  // namespace skirmada
