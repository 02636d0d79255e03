/*
 * Reads the TRELLANEFRAMES registry to report on frames and callbacks; only tl_spawn_marker
 * creates anything, a marker instance placed over a box. The callback figures come from
 * for_each_category, which walks the callbacks map and hands each count to a lambda. The
 * active-frame total starts from the registry's active list and recurses through the children.
 * Code that reads the registry directly first checks that it exists, and gives zero or an empty
 * listing without it.
 */
#include "src/ui/core/trellane_debug.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/log/echo.h"
#include "src/ui/core/o_trellane_marker.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

Value trellane_count_children(const Value& id) {
  const Trellane* frame = struct_cast<Trellane>(tl_get_frame(id));
  return frame ? frame->num_children : Value();
}

Value trellane_get_path(const Value& id) {
  const Trellane* frame = struct_cast<Trellane>(tl_get_frame(id));
  if (!frame) return id;
  const Trellane* parent = struct_cast<Trellane>(frame->parent);
  if (!parent) return id;
  // The parent's path is built first by recursion: for "c" under "b" under "a" this gives "a/b/c".
  // The recursion ends only at a frame with no parent or an id with no frame, so parent links must
  // not form a loop.
  return Value(string(trellane_get_path(parent->id)) + "/" + string(id));
}

void trellaneframes_echo_status() {
  echo_heading("Trellane Status");
  // Without a registry an empty list stands in, so the heading, a count of 0 and the divider still
  // appear.
  const Value ids = TRELLANEFRAMES ? struct_get_names(TRELLANEFRAMES->frames) : array_create(0);
  const double n = array_length(ids);
  echo(n, "registered trellaneframes");
  for (double i = 0; i < n; ++i) {
    const Value id = array_get(ids, i);
    echo("Frame", i, "[", trellane_get_path(id), "]",
         "Nested Children:", trellane_count_children(id));
  }
  echo_divider();
}

void tl_spawn_marker(const Value& id, const Value& timer, const Value& color, const Value& outline,
                     const Value& box) {
  if (!tl_exists(id)) return;
  const Value frame = tl_get_frame(id);
  // The box argument names a field of the frame; if that field holds no TrellaneBox, no marker is
  // made.
  const TrellaneBox* b =
      struct_cast<TrellaneBox>(frame.get(box.is_undefined() ? std::string("edge") : string(box)));
  if (!b) return;
  const Value made = instance_create_depth(0, 0, -1000000, o_trellane_marker_object());
  o_trellane_marker* marker = instance_get<o_trellane_marker>(made);
  if (!marker) return;
  marker->x = b->xcenter.number();
  marker->y = b->ycenter.number();
  marker->width = b->width;
  marker->height = b->height;
  // Only undefined selects a default, so an explicit false or 0 is kept.
  marker->outline = outline.is_undefined() ? Value(true) : outline;
  marker->color = color.is_undefined() ? Value(65280.0) : color;
  marker->timer = timer.is_undefined() ? Value(0.25) : timer;
}

namespace {

// Calls fn with each event name and its number of callbacks, in the map's key order.
template <class F>
void for_each_category(F&& fn) {
  if (!TRELLANEFRAMES || !ds_exists(TRELLANEFRAMES->callbacks, ds_type_map)) return;
  const Value callbacks = TRELLANEFRAMES->callbacks;
  const Value keys = ds_map_keys_to_array(callbacks);
  for (double i = 0; i < array_length(keys); ++i) {
    const Value key = array_get(keys, i);
    const Value entry = ds_map_find_value(callbacks, key);
    // An entry without a live list counts as 0 instead of being skipped, so a min_count of 0 lists
    // it too.
    const Value functions = entry.is_struct_value() ? entry["functions"] : Value();
    fn(key, ds_exists(functions, ds_type_list) ? ds_list_size(functions) : 0.0);
  }
}

}  // namespace

double tl_get_num_callbacks() {
  double total = 0;
  for_each_category([&total](const Value&, double count) { total += count; });
  return total;
}

double tl_get_most_callbacks_for_category() {
  double most = 0;
  for_each_category([&most](const Value&, double count) {
    if (count > most) most = count;
  });
  return most;
}

void tl_debug_output_callback_counts(const Value& min_count_value) {
  const double min_count = min_count_value.is_undefined() ? 1 : min_count_value.number();
  echo_heading("TRELLANE CALLBACK COUNTS");
  const Value entries = array_create(0);
  for_each_category([&](const Value& category, double count) {
    // With counts 3, 1 and 5 and a min_count of 2, the entries kept are 3 and 5, printed as 5,
    // then 3.
    if (count >= min_count) {
      array_push(entries, struct_create({{"category", category}, {"count", count}}));
    }
  });
  sort_by(entries, "count", false);
  for (double i = 0; i < array_length(entries); ++i) {
    const Value entry = array_get(entries, i);
    echo("  ", entry["category"], ":", entry["count"]);
  }
  echo_heading("");
}

double _tl_get_num_active_children(const Value& frame_value) {
  const Trellane* frame = struct_cast<Trellane>(frame_value);
  if (!frame) return 0;
  const Value hold = frame_value;
  double total = 0;
  const Value children = frame->children;
  // num_children limits how many slots count, even in a longer array: with 2 children and 5 slots
  // only slots 0 and 1 are read.
  for (double i = 0; i < frame->num_children.number() && i < array_length(children); ++i) {
    const Value child = array_get(children, i);
    const Trellane* c = struct_cast<Trellane>(child);
    if (c && static_cast<bool>(c->active)) total += 1 + _tl_get_num_active_children(child);
  }
  return total;
}

double tl_get_num_active_frames() {
  if (!TRELLANEFRAMES) return 0;
  const Value frames = TRELLANEFRAMES->active_frames;
  double total = 0;
  for (double i = 0; i < array_length(frames); ++i) {
    // Being in active_frames is enough to count here; the top-level frame's own active flag is not
    // read, unlike that of its descendants.
    total += 1 + _tl_get_num_active_children(array_get(frames, i));
  }
  return total;
}

}  // namespace skirmada
