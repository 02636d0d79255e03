/*
 * Lays out the rows of this run's changed collectibles and plays a timed sequence that works
 * through them. Building the frame merges the ids of two change records, finds a row for each and
 * fills three queues held in the frame's properties. The step handler then advances a clock and,
 * on each tick, takes one id from the first queue that is not empty and removes that state from
 * the change record. The record is the link to the other screens: cells read it to choose their
 * look, and the run-end buttons wait for it to empty.
 */
#include "src/meta/collectibles/run_end_reveal.h"

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/meta/achievements.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/run_end_rows.h"
#include "src/run/tiers.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

// Seconds of UI clock that must pass between two reveals.
constexpr double kTick = 0.07;
// Extra wait once the rows are due to be in place. With 6 rows the start is at 6 * 0.1 + 0.25 +
// 0.3 = 1.15 s.
constexpr double kRowsSettle = 0.3;
// A negative clock value lengthens one tick: from -0.4 up to 0.07 makes a pause of 0.47 s before
// the stars begin.
constexpr double kAfterDiscoveries = -0.4;

// Removes the state from the id's entry of the record and the entry once it holds none. The
// counts without this run's changes move with it, so every tier's cache is marked stale.
void change_remove(const Value& record, const Value& id, const char* state) {
  if (!record.is_struct_value()) return;
  const std::string key = engine::string(id);
  const Value entry = struct_get(record, key);
  // An id can hold several states at once. With "discovered" and "silver_star" recorded, removing
  // the first leaves the entry in place; removing the second empties it, and only then does the id
  // leave the record. An entry that is not a struct is removed outright.
  if (entry.is_struct_value()) struct_remove(entry, state);
  if (!entry.is_struct_value() || struct_names_count(entry) == 0) struct_remove(record, key);
  // Tiers count from 1, so index 0 is skipped; a cache array of length 4 has tiers 1, 2 and 3
  // invalidated.
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(COLLECTIBLE_COUNTS_CACHED)); ++t) {
    collectible_count_cache_invalidate(t);
  }
}

// An id with no row could never be revealed and would hold the screen's buttons for good.
void drop_rowless(const Value& id) {
  echo("Run-end collectibles: no row shows", id, "- its changes of this run are dropped.");
  // The current tier's entry goes as a whole, stars included, but tier 1's record loses only the
  // discovery, because that is the only state this screen takes from it. When the current tier is
  // 1, both calls reach the same record.
  const Value current = collectible_changes_get();
  if (current.is_struct_value()) {
    struct_remove(current, engine::string(id));
  }
  change_remove(collectible_changes_get(1), id, "discovered");
}

void bar_add_one(const char* bar) {
  if (!tl_exists(bar)) return;
  const Value properties = tl_get_frame(bar)["properties"];
  // The properties are shared with the live frame, so setting the field here moves the bar without
  // rebuilding it.
  properties.set("current", properties["current"] + 1);
}

void cell_flash(const Value& id) {
  // Has to match the id that collectible_loss_ui_cell gives its cell; otherwise the lookup finds
  // nothing and the flash is silently skipped.
  const Value cell_id = Value("loss_collectible_" + engine::string(id));
  if (!tl_exists(cell_id)) return;
  tl_get_frame(cell_id)["properties"].set("flash", 1.5);
  tl_play_animator(cell_id, "pulse");
}

// Takes from the front, so ids come out in the order they were queued. The queue must not be
// empty; sequence_step checks that before it picks a reveal.
Value queue_take(const Value& queue) {
  const Value id = queue.at(0);
  array_delete(queue, 0, 1);
  return id;
}

void reveal_discovery(const Value& order, const Value& properties) {
  const Value queue = order["discovered"];
  const Value id = queue_take(queue);
  // Discoveries are cleared from tier 1's record whatever tier was played, while the stars are
  // cleared from the current tier's. The removal comes before the flash, since the cell's colours
  // leave out changes that are still recorded.
  change_remove(collectible_changes_get(1), id, "discovered");
  bar_add_one("discovered_bar");
  cell_flash(id);
  sonavel_play(sound_fallback("sfx_ui_collectible_discover", "snd_brightpickup"));
  if (array_empty(queue)) properties.set("sequence_timer", kAfterDiscoveries);
}

void reveal_silver(const Value& order, const Value& properties, const Value& record) {
  // The flag makes the opening sound play once, ahead of the first silver star only.
  if (!static_cast<bool>(properties["silver_started"])) {
    properties.set("silver_started", true);
    sonavel_play("sfx_ui_ricochet");
  }
  const Value id = queue_take(order["silver_star"]);
  change_remove(record, id, "silver_star");
  bar_add_one("silver_bar");
  cell_flash(id);
  sonavel_play(sound_fallback("sfx_ui_collectible_silver", "snd_brightpickup"));
  // The closing sound belongs to the last star of the whole sequence. If gold stars are still
  // queued, it is left to reveal_gold.
  if (array_empty(order["silver_star"]) && array_empty(order["gold_star"])) {
    sonavel_play("sfx_ui_collectible_end");
  }
}

void reveal_gold(const Value& order, const Value& properties, const Value& record) {
  if (!static_cast<bool>(properties["gold_started"])) {
    properties.set("gold_started", true);
    // The gold pass plays the silver sound again under its own, so that sound's pitch increment is
    // reset once, before the first gold star.
    sonavel_sound_reset_pitch_increment("sfx_ui_collectible_silver");
    sonavel_play("sfx_ui_open");
  }
  const Value id = queue_take(order["gold_star"]);
  change_remove(record, id, "gold_star");
  bar_add_one("gold_bar");
  cell_flash(id);
  sonavel_play("sfx_ui_collectible_silver");
  sonavel_play("sfx_ui_collectible_gold");
  if (array_empty(order["gold_star"])) sonavel_play("sfx_ui_collectible_end");
}

Value sequence_step(const Value& self, Args) {
  // Returns before the clock moves, so an open unlocks screen pauses the sequence and no time is
  // lost or caught up afterwards.
  if (tl_exists("unlocks_ui")) return Value();
  const Value properties = self["properties"];
  properties.set("sequence_timer",
                 real(properties["sequence_timer"]) + real(TRELLANEFRAMES->seconds_delta));
  // The same clock first measures the wait for the rows and later the ticks. When the start
  // condition is met the clock is already past kTick, so the first reveal happens in the same
  // step.
  if (!static_cast<bool>(properties["sequence_started"]) &&
      real(properties["sequence_timer"]) >=
          real(properties["time_to_populate_rows"]) + kRowsSettle) {
    properties.set("sequence_started", true);
  }
  if (!static_cast<bool>(properties["sequence_started"]) ||
      real(properties["sequence_timer"]) < kTick) {
    return Value();
  }
  // Reset before the reveals, because the last discovery sets the clock to a negative value that
  // must survive. Setting 0 and not subtracting kTick also means one reveal per step at most, even
  // after a slow frame.
  properties.set("sequence_timer", 0);
  const Value record = collectible_changes_get();
  const Value order = properties["_changed_collectibles_order"];
  if (!array_empty(order["discovered"])) {
    reveal_discovery(order, properties);
  } else if (!array_empty(order["silver_star"])) {
    reveal_silver(order, properties, record);
  } else if (!array_empty(order["gold_star"])) {
    reveal_gold(order, properties, record);
  }
  // Checked on every tick, also when the queues are empty, so a screen without changes finishes on
  // its first tick. The flag keeps the achievement check to a single run.
  if (!static_cast<bool>(properties["finished"]) && !run_has_collectible_changes()) {
    properties.set("finished", true);
    collectibles_check_achievements();
  }
  return Value();
}

Value record_ids(const Value& record) {
  return record.is_struct_value() ? struct_get_names(record) : array_create(0);
}

}  // namespace

Value run_end_changed_collectibles_frame() {
  const Value rows = array_create(0);
  const Value order = struct_create({{"discovered", array_create(0)},
                                     {"silver_star", array_create(0)},
                                     {"gold_star", array_create(0)}});
  const Value merged = record_ids(collectible_changes_get());
  array_merge_unique(merged, record_ids(collectible_changes_get(1)));
  // One row can hold several changed ids, as with two changed trinkets. Every member of an
  // accepted row is marked here, so the second id does not add the same row again.
  const Value placed = struct_create();
  for (const Value& id : array_items(merged)) {
    const std::string key = engine::string(id);
    if (struct_exists(placed, key)) continue;
    const Value row = collectible_get_loss_ui_row(id, merged);
    if (!row.is_array()) {
      drop_rowless(id);
      continue;
    }
    array_push(rows, row);
    for (const Value& member : array_items(row)) struct_set(placed, engine::string(member), true);
  }
  const double n = array_length(rows);
  const bool two_columns = n > 5;
  // The queues and the cell list are stored while still empty and filled further down; this works
  // because the structs share the arrays. The last of n rows appears at 0.25 + 0.1 * (n - 1) s, so
  // the populate time ends 0.1 s after it.
  const Value properties = struct_create({{"_changed_collectibles_order", order},
                                          {"sequence_timer", 0},
                                          {"time_to_populate_rows", n * 0.1 + 0.25},
                                          {"sequence_started", false},
                                          {"silver_started", false},
                                          {"gold_started", false},
                                          {"finished", false}});
  const Value cells = array_create(0);
  const Value definition =
      struct_create({{"id", "run_end_changed_collectibles_frame"},
                     {"name", "Loss UI Collectibles Changed Collectibles Frame"},
                     {"properties", properties},
                     {"on_step", function_value(&sequence_step)},
                     {"size", array_of({-1, -1})},
                     {"cells_type", two_columns ? "row" : "column"},
                     {"cells_alignment", array_of({1, 0})},
                     {"cells_gap", two_columns ? 30 : 10},
                     {"cells", cells}});
  if (two_columns) {
    for (int side = 0; side < 2; ++side) {
      array_push(cells, struct_create({{"size", array_of({-1, -1})},
                                       {"cells_type", "column"},
                                       {"cells_alignment", array_of({1, 1})},
                                       {"cells_gap", 10},
                                       {"cells", array_create(0)}}));
    }
  }
  int64_t number = 0;
  for (const Value& row : array_items(rows)) {
    // Queues are filled row by row, so each kind of reveal runs through the rows in order. An id
    // with both a discovery and a star is put in two queues and is revealed twice.
    for (const Value& id : array_items(row)) {
      if (collectible_is_newly_discovered(id)) array_push(order["discovered"], id);
      if (collectible_has_new_silver_star(id)) array_push(order["silver_star"], id);
      if (collectible_has_new_gold_star(id)) array_push(order["gold_star"], id);
    }
    const Value frame = loss_collectibles_row_frame(row, static_cast<double>(number));
    // Even numbers go left and odd ones right: with 6 rows, 0, 2 and 4 against 1, 3 and 5. As the
    // number also sets the drop-in delay, the rows appear alternately in the two columns.
    array_push(two_columns ? cells.at(number % 2)["cells"] : cells, frame);
    ++number;
  }
  return definition;
}

}  // namespace skirmada
