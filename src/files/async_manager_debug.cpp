#include "src/files/async_manager_debug.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/io/file.h"
#include "src/core/data/array_basics.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_private.h"
#include "src/files/json_encode_short.h"
#include "src/files/o_async_manager.h"
#include "src/graphics/draw_text_functions.h"
#include "src/text/ql_fonts.h"
#include "src/tools/o_async_manager_tester.h"

namespace skirmada {

using namespace engine;

namespace {

// The colour of each cache-file status, indexed like cachefile_status_names.
double status_colour(const Value& status) {
  static const double colours[] = {
      make_colour_rgb(57, 255, 105), make_colour_rgb(255, 255, 255), make_colour_rgb(0, 184, 255),
      make_colour_rgb(0, 255, 0),    make_colour_rgb(0, 255, 255),
  };
  const int64_t i = status.integer();
  return i >= 0 && i < 5 ? colours[i] : c_white;
}

constexpr double panel_left = 20, panel_top = 150, panel_scale = 0.6, list_scale = 0.5;
constexpr double panel_width = 600 * panel_scale, margin = 10, backdrop_margin = 3;

void write_tally(double file, const Value& map) {
  const Value keys = ds_map_keys_to_array(map);
  for (double i = 0; i < array_length(keys); ++i) {
    const Value key = array_get(keys, i);
    file_text_write_string(file, string(key) + "\t" + string(ds_map_find_value(map, key)));
    file_text_writeln(file);
  }
}

}  // namespace

void async_manager_debug_display(const Value& show) {
  if (o_async_manager* m = async_manager_get()) m->debug_display_active = show;
}

void async_manager_reset_counters() {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  m->batch_timer = 0;
  m->saves_counter = 0;
  m->loads_counter = 0;
  m->current_saves_per_minute = 0;
  m->current_mb_saved_per_minute = 0;
  m->total_bytes_saved = 0;
  m->seconds_passed = 0;
  ds_map_clear(m->file_async_writes);
  ds_map_clear(m->file_save_calls);
  ds_priority_clear(m->async_load_directories);
}

void async_manager_print_status(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  const Value record = ds_map_find_value(m->operations_lookup, id);
  if (record.is_undefined()) return;
  with(m->id.value(), [&] { echo("Status of async operation:", id, ":", json_stringify(record)); });
}

void async_manager_debug_write_log() {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  const double file = file_text_open_write("AsyncManagerFileWrites.txt");
  if (file < 0) {
    echo("The file manager's log could not be opened.");
    return;
  }
  file_text_write_string(file, json_encode_short(m->file_save_calls));
  file_text_writeln(file);
  file_text_write_string(file, "===== Save Attempts ======");
  file_text_writeln(file);
  write_tally(file, m->file_save_calls);
  file_text_write_string(file, "===== Actual Saves ======");
  file_text_writeln(file);
  write_tally(file, m->file_async_writes);
  file_text_write_string(file, "===== Directories Loaded From ======");
  file_text_writeln(file);
  const double copy = ds_priority_create();
  ds_priority_copy(copy, m->async_load_directories);
  while (!ds_priority_empty(copy)) {
    const Value group = ds_priority_find_max(copy);
    file_text_write_string(file,
                           string(ds_priority_find_priority(copy, group)) + ": " + string(group));
    file_text_writeln(file);
    ds_priority_delete_max(copy);
  }
  ds_priority_destroy(copy);
  file_text_close(file);
}

void async_manager_spawn_tester() { instance_create(o_async_manager_tester_object()); }

Value async_manager_debug_panel(o_async_manager& m) {
  const double minutes = std::max(real(m.seconds_passed) / 60, 1.0);
  return array_of({
      array_of({"File Manager", ""}),
      array_of({"Writes/Minute",
                string(m.current_saves_per_minute) + "/" + string(m.saves_per_minute_max)}),
      array_of({"Writes MB/Minute", string(m.current_mb_saved_per_minute)}),
      array_of({"Reads/Minute", string_real(real(m.loads_counter) / minutes)}),
      array_of({"Cached Files", string_real(struct_names_count(m.file_cache))}),
  });
}

Value async_manager_debug_file_lines(o_async_manager& m) {
  const Value names = array_merge(array_clone_shallow(m.active_files), m.inactive_files);
  const double actives = array_length(m.active_files);
  const double grey = make_colour_rgb(128, 128, 128);
  Value lines = array_of({});
  for (double j = 0; j < array_length(names); ++j) {
    const Value name = array_get(names, j);
    AsyncManagerCacheFile& rec = cachefile_record(m, name);
    Value parts = array_of({name});
    double colour = grey;
    if (j < actives) {
      colour = status_colour(rec.status);
      array_push(parts, array_get(m.cachefile_status_names, real(rec.status)));
    }
    if (rec.save_cooldown_timer > Value(0)) {
      array_push(parts, "Write Cooldown " + string_real(std::ceil(real(rec.save_cooldown_timer))));
    }
    if (rec.inactive_timer > Value(0)) {
      array_insert(parts, 0, string_real(std::ceil(real(rec.inactive_timer))));
    }
    array_push(lines, struct_create({{"text", array_join(parts, " | ")}, {"colour", colour}}));
  }
  return lines;
}

void async_manager_debug_draw(o_async_manager& m) {
  if (!static_cast<bool>(m.debug_display_active)) return;
  font_set(FONT_REGULAR, fa_left, fa_middle);
  double h = real(FONT_SPACING) * panel_scale;
  const Value pairs = async_manager_debug_panel(m);
  const double bottom = panel_top + 2 * margin + array_length(pairs) * h;
  draw_set_alpha(0.75);
  draw_roundrect_colour_ext(panel_left, panel_top, panel_left + panel_width, bottom, 20, 20,
                            c_black, c_black, false);
  draw_set_alpha(1);
  double y = panel_top + margin;
  for (double k = 0; k < array_length(pairs); ++k) {
    const Value pair = array_get(pairs, k);
    const double colour = k == 0 ? make_colour_rgb(0, 255, 255) : c_white;
    y += h / 2;
    font_set(FONT_REGULAR, fa_left, fa_middle);
    drawtext(panel_left + margin, y, pair.at(0), panel_scale, 0, colour, 1);
    font_set(FONT_REGULAR, fa_right, fa_middle);
    drawtext(panel_left + panel_width - margin, y, pair.at(1), panel_scale, 0, colour, 1);
    y += h / 2;
  }
  font_set(FONT_REGULAR, fa_left, fa_middle);
  y = bottom + margin;
  h = real(FONT_SPACING) * list_scale;
  const Value lines = async_manager_debug_file_lines(m);
  const double x = panel_left + margin;
  for (double j = 0; j < array_length(lines); ++j) {
    const Value line = array_get(lines, j);
    const Value text = line.get("text");
    const double colour = real(line.get("colour"));
    y += h / 2;
    const double width = string_width(text) * list_scale;
    draw_set_alpha(0.5);
    draw_rectangle_colour(x - backdrop_margin, y - h / 2, x + width + backdrop_margin, y + h / 2,
                          c_black, c_black, c_black, c_black, false);
    draw_set_alpha(1);
    shadowtext(x, y, text, list_scale, list_scale, 0, colour, 1);
    y += h / 2;
  }
}

}  // namespace skirmada
