/*
 * Places instances one after another by moving a cursor along one axis, and aligns each of them
 * separately on the other. Rows and columns share this code: the two public functions fill in
 * default alignments and pass the axes, start coordinates and alignments in swapped roles. Sizes
 * are read from the instances, so width and height must be set before the call.
 */
#include "src/core/instances/instance_organizing.h"

#include "engine/core/ds.h"
#include "engine/world/instance.h"

namespace skirmada {

using namespace engine;

namespace {

// One run: `along` names the coordinate and extent of the line (x and width for a row),
// `across` the other pair.
struct Axis {
  const char* pos;
  const char* size;
};

template <class F>
void visit_entries(const Value& list, F&& f) {
  for (double i = 0; i < ds_list_size(list); ++i) with(ds_list_find_value(list, i), f);
}

double organize(const Value& list, double start, double cross, double spacing,
                const Value& run_align, const Value& cross_align, Axis along, Axis across) {
  const double step = run_align == Value(2) ? -1 : 1;
  double cursor = start;
  // Centring needs the run's full length first, hence an extra pass. Widths 10 and 20 with spacing
  // 4 add up to 38, less the last gap 34, so a run centred on 100 starts at 83.
  if (run_align == Value(1)) {
    double total = 0;
    visit_entries(list, [&](Instance& inst) { total += real(inst.get(along.size)) + spacing; });
    total -= spacing;
    cursor -= total * 0.5;
  }
  visit_entries(list, [&](Instance& inst) {
    const double half = real(inst.get(along.size)) * 0.5;
    // The cursor moves half an extent to reach the centre, then the other half plus the gap. From
    // 100 with widths 10 and 20 and spacing 4, the centres are 105 and 124 and the result is 138;
    // backward they are 95 and 76, and the result is 62.
    cursor += half * step;
    inst.set(along.pos, cursor);
    cursor += (half + spacing) * step;
    const double extent = real(inst.get(across.size));
    double c = cross;
    if (cross_align == Value(0)) {
      c = cross + extent * 0.5;
    } else if (cross_align == Value(2)) {
      c = cross - extent * 0.5;
    }
    inst.set(across.pos, c);
  });
  return cursor;
}

}  // namespace

double organize_instances_into_row(const Value& list, const Value& x, const Value& y,
                                   const Value& spacing, const Value& halign, const Value& valign) {
  const Value h = halign.is_undefined() ? Value(0) : halign;
  const Value v = valign.is_undefined() ? Value(1) : valign;
  return organize(list, real(x), real(y), real(spacing), h, v, {"x", "width"}, {"y", "height"});
}

double organize_instances_into_column(const Value& list, const Value& x, const Value& y,
                                      const Value& spacing, const Value& halign,
                                      const Value& valign) {
  const Value h = halign.is_undefined() ? Value(1) : halign;
  const Value v = valign.is_undefined() ? Value(0) : valign;
  // In a column the vertical alignment governs the run and the horizontal one the cross axis, so v
  // goes before h.
  return organize(list, real(y), real(x), real(spacing), v, h, {"y", "height"}, {"x", "width"});
}

}  // namespace skirmada
