#pragma once
// What the UI benchmarks draw as their plain baseline: the frames of a tree, depth first, and
// the shapes a plain renderer would draw for them.

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"

namespace bench {

// Every frame of the tree under f, depth first.
inline void collect(skirmada::Trellane& f, std::vector<skirmada::Trellane*>& out) {
  out.push_back(&f);
  for (const engine::Value& c : engine::array_items(f.children)) {
    if (skirmada::Trellane* t = engine::struct_cast<skirmada::Trellane>(c)) collect(*t, out);
  }
}

// A rounded rectangle from (l, t) to (r, b), or a text at (l, t).
struct PlainShape {
  double l, t, r, b, colour;
  bool text;
};

// The shapes of every renderer of the tree under root as it is laid out: a text or a rounded
// rectangle on each renderer's frame box.
inline std::vector<PlainShape> plain_shapes_of(skirmada::Trellane& root) {
  std::vector<skirmada::Trellane*> frames;
  collect(root, frames);
  std::vector<PlainShape> plain;
  for (skirmada::Trellane* f : frames) {
    if (!(f->num_renderers > engine::Value(0))) continue;
    const auto& e = *engine::struct_cast<skirmada::TrellaneBox>(f->edge);
    for (const engine::Value& r : engine::array_items(f->renderers)) {
      const bool text = r["type"] == engine::Value("text");
      plain.push_back({engine::real(e.left), engine::real(e.top), engine::real(e.right),
                       engine::real(e.bottom), text ? 13887992.0 : 4276545.0, text});
    }
  }
  return plain;
}

// Draws the shapes straight: the texts in the header font, the rectangles with radius 30.
inline void plain_shapes_draw(const std::vector<PlainShape>& plain) {
  engine::draw_set_font(skirmada::FONT_HEADER);
  for (const PlainShape& s : plain) {
    if (s.text) {
      engine::draw_text_transformed_colour(s.l, s.t, "1,234", 1, 1, 0, s.colour, s.colour, s.colour,
                                           s.colour, 1);
    } else {
      engine::draw_roundrect_colour_ext(s.l, s.t, s.r, s.b, 30, 30, s.colour, s.colour, false);
    }
  }
}

}  // namespace bench
