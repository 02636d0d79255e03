#pragma once
// What the UI benchmarks draw as their plain baseline: the frames of a tree, depth first, and
// the shapes a plain renderer would draw for them.

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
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

}  // namespace bench
