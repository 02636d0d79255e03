/*
 * Builds the run-end panel as one nested struct and hands it to the UI tree. Spawning recounts the
 * tiers, then works out the new rewards, then makes the cells, since the reward test and the bars
 * depend on counts taken with and without this run's changes. After that the panel drives itself:
 * the reveal empties the change record, and the step callback waits for this before taking rewards
 * from the queue in the panel's properties.
 */
#include "src/meta/collectibles/run_end_screen.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/resolution.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/run_end_buttons.h"
#include "src/meta/collectibles/run_end_reveal.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/meta/unlockables.h"
#include "src/meta/unlocks_ui.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kSilver = 10858101, kCream = 13887992;
constexpr double kWidth = 1900;

// The closure owns a copy of the key and looks the text up at each call, so a label is resolved
// when it is asked for, not when the cell is built.
Value text_of(const char* key) {
  const std::string k = key;
  return function_value([k](const Value&, Args) -> Value { return loctext(k); });
}

// Runs on a resolution change. The position given at spawn was fixed then, so the centre has to be
// read again here.
Value recentre(const Value&, Args) {
  tl_set_position("run_end_collectibles_ui", GUI_XCENTER, GUI_YCENTER);
  return Value();
}

// One popup per step, once every change is revealed and no other popup is open.
Value unlock_pump(const Value& self, Args) {
  if (run_has_collectible_changes() || popup_tooltip_exists()) return Value();
  // This is the same array that the spawn put in the properties, so a deletion made here still
  // holds at the next step.
  const Value queue = self["properties"]["unlocked_items_queue"];
  if (array_empty(queue)) return Value();
  const Value item = queue.at(0);
  unlock_popup_spawn(item);
  // Without this the same reward would open again. With A and B queued, A opens and leaves the
  // queue, and B waits until A's popup is gone.
  array_delete(queue, 0, 1);
  return Value();
}

// The three bars share one maximum, the number of collectible ids, and start from counts that
// exclude this run. Discovery is tied to tier 1, while the stars use the current tier.
Value progress_panel(double fill) {
  const Value ids = Value(collectibles_get_num_ids());
  const Value bars =
      array_of({collections_ui_progress_bar("discovered_bar", "discovered", 1,
                                            text_of("collectibles_discovered_label"),
                                            collectibles_get_num_discovered(true), ids, kCream),
                collections_ui_progress_bar(
                    "silver_bar", "silver_star", TIER, text_of("collectibles_silver_label"),
                    collectibles_get_num_silver_stars_tier(true, TIER), ids, kSilver),
                collections_ui_progress_bar(
                    "gold_bar", "gold_star", TIER, text_of("collectibles_gold_label"),
                    collectibles_get_num_gold_stars_tier(true, TIER), ids, kGold)});
  return struct_create({{"size", array_of({kWidth, -1})},
                        {"padding", 30},
                        {"renderers", array_of({background_renderer(fill)})},
                        {"cells_type", "column"},
                        {"cells_gap", 15},
                        {"cells", bars}});
}

}  // namespace

// Returns an empty array, not undefined, when there are no groups, so the pump can test it
// directly.
Value run_end_collectibles_new_unlocks() {
  const Value queue = array_create(0);
  if (!UNLOCKABLE_ITEMS.is_array()) return queue;
  for (const Value& group : array_items(UNLOCKABLE_ITEMS)) {
    if (!group.is_array()) continue;
    for (const Value& item : array_items(group)) {
      // The flag leaves out this run's changes. A reward counts as new only if it is locked with
      // the flag and unlocked without it; an item listed in two groups is queued once.
      const bool before = unlockable_item_is_unlocked(item, true);
      const bool now = unlockable_item_is_unlocked(item, false);
      if (now && !before) array_push_unique(queue, item);
    }
  }
  return queue;
}

void run_end_collectibles_ui_spawn(const Value& is_victory) {
  ++RUN_END_COLLECTIBLES_UI_SPAWNS;
  // A refresh returns at once unless the cache is marked stale, so each tier is invalidated first.
  // Index 0 is skipped: four slots give tiers 3, 2 and 1.
  for (int64_t i = static_cast<int64_t>(array_length(COLLECTIBLE_COUNTS_CACHED)) - 1; i >= 1; --i) {
    collectible_count_cache_invalidate(i);
    collectible_count_refresh(i);
  }
  const Value queue = run_end_collectibles_new_unlocks();
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double fill = dark ? 4276545 : 2883781;
  const double shadow = dark ? 2565927 : 2624925;
  const Value victory = is_victory.is_undefined() ? Value(false) : is_victory;
  // The bars are built before the block of changes: they start at the counts without them.
  const Value header = header_with_filigree_backing(text_of("loss_collectibles_header"), kWidth,
                                                    kGold, kGold, shadow, fill);
  // The shadow colour serves as this panel's fill, which sets it apart from the main fill behind
  // it.
  const Value progress = progress_panel(shadow);
  const Value changes = run_end_changed_collectibles_frame();
  const Value buttons = run_end_collectibles_buttons_frame(victory);
  tl_parse(struct_create(
      {{"id", "run_end_collectibles_ui"},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"priority", 1},
       {"interactive", true},
       {"size", array_of({-1, -1})},
       {"padding", 40},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"callback", function_value(&recentre)}})})},
       {"properties", struct_create({{"unlocked_items_queue", queue}})},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.65},
                                              {"end_value", 1},
                                              {"seconds", 0.6},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"renderers", array_of({background_renderer(fill, kGold, undefined, false)})},
       {"on_step", function_value(&unlock_pump)},
       {"cells", array_of({header, progress, changes, buttons})}}));
}

// Uses the id given at spawn. Rewards still queued in the panel's properties are not handed on.
void run_end_collectibles_ui_despawn() { tl_destroy("run_end_collectibles_ui"); }

}  // namespace skirmada
