/*
 * Builds the unlocks popup and links its selectable bars to the panel that describes them. The
 * spawn function assembles the title and both panels, opens the popup and then selects a starting
 * bar by id. A bar carries its state and tier in its properties; the select callback reads them
 * back and passes them to unlocks_ui_spawn_tooltip, which finds the right panel by its fixed id.
 * The right panel starts without cells, so its content depends on a selection taking place.
 */
#include "src/meta/unlocks_ui.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/meta/unlocks/unlocks_palette.h"
#include "src/run/tiers.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;
using namespace unlocks_palette;

namespace {

// Takes the frame from the first argument when there is one, else from self. The step is read from
// the frame's properties, so this one function serves all the bars without capturing anything.
Value select_start(const Value& self, Args a) {
  const Value frame = a.empty() ? self : a[0];
  const Value properties = frame["properties"];
  unlocks_ui_spawn_tooltip(properties["state"], properties["tier"]);
  return Value();
}

// The number of tiers: the length of TIER_INFO minus 1 (it has no tier 0).
int64_t tier_count() {
  // A TIER_INFO of length 6 gives 5, for tiers 1 to 5. An empty array gives -1 and a missing table
  // 0; in both cases the loop over tiers does not run.
  return TIER_INFO.is_array() ? static_cast<int64_t>(array_length(TIER_INFO)) - 1 : 0;
}

}  // namespace

// State "gold_star" with tier 3 gives "unlock_selector_gold_star_3". The bars and the initial
// selection both take their id from here, so a change to the format keeps them matched.
std::string _unlocks_ui_selectable_tlid(const Value& state, const Value& tier) {
  return "unlock_selector_" + engine::string(state) + "_" + engine::string(tier);
}

Value _unlocks_ui_selectable_bar(const Value& state, const Value& tier) {
  const double current = collectibles_get_num_earned_for_tier(tier, state, false);
  const double color = collectible_state_get_text_color(state);
  // The inner bar is named with a prefix of its own, "unlocks_bar_", so it does not share the id
  // of the selectable frame around it.
  const Value bar = collections_ui_progress_bar(
      "unlocks_bar_" + engine::string(state) + "_" + engine::string(tier), state, tier, undefined,
      current, collectibles_get_num_ids(), color, false, 80, true, false);
  const double deep = panel_deep();
  // The member names "state" and "tier" in the properties must stay the ones select_start reads.
  return struct_create({{"id", _unlocks_ui_selectable_tlid(state, tier)},
                        {"size", array_of({0, -1})},
                        {"padding", 15},
                        {"properties", struct_create({{"state", state}, {"tier", tier}})},
                        {"selectable", true},
                        {"format", struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}})},
                        {"on_select_start", function_value(&select_start)},
                        {"renderers", array_of({background_renderer(deep, deep)})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", array_of({bar})}});
}

Value _unlocks_ui_left_panel_container(const Value& cells) {
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 30},
                        {"renderers", array_of({background_renderer(section())})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", cells}});
}

Value _unlocks_ui_left_panel() {
  const double sect = section(), deep = panel_deep();
  const Value containers = array_create(0);
  // The discoveries are not split by tier here; their single bar is filed under tier 1. That
  // yields the id "unlock_selector_discovered_1", the one the default arguments of
  // unlocks_ui_spawn look for.
  array_push(containers,
             _unlocks_ui_left_panel_container(
                 array_of({header_with_filigree_backing(collectible_state_get_title("discovered"),
                                                        1, deep, kGold, deep, sect, 0.8),
                           _unlocks_ui_selectable_bar("discovered", 1)})));
  // Tiers count from 1 and the last one is included. Three tiers give four containers with the
  // discoveries, and seven bars in all.
  for (int64_t n = 1; n <= tier_count(); ++n) {
    const Value header = header_with_filigree_backing(
        loctext_fill("tier_number", struct_create({{"tier_number", n}})), 1, deep, kGold, deep,
        sect, 0.8, tier_get_icon(n));
    array_push(containers, _unlocks_ui_left_panel_container(
                               array_of({header, _unlocks_ui_selectable_bar("silver_star", n),
                                         _unlocks_ui_selectable_bar("gold_star", n)})));
  }
  return struct_create({{"size", array_of({1160, -1})},
                        {"padding", 0},
                        {"selection_group", true},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", containers}});
}

Value _unlocks_ui_right_panel() {
  // This id is the link to unlocks_ui_spawn_tooltip, which destroys and adds cells under the same
  // text; a rename has to reach both.
  return struct_create({{"id", "unlocks_ui_right"},
                        {"size", array_of({0, -1})},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(section())})},
                        {"cells_type", "column"},
                        {"cells_gap", 20}});
}

void unlocks_ui_spawn(const Value& state_arg, const Value& tier_arg) {
  // The two defaults apply independently. A state of "gold_star" alone opens on tier 1, while a
  // tier of 3 alone gives "discovered" with tier 3, a step that has no bar.
  const Value state = state_arg.is_undefined() ? Value("discovered") : state_arg;
  const Value tier = tier_arg.is_undefined() ? Value(1) : tier_arg;
  const double fill = card_fill();
  const Value title =
      header_with_filigree_backing(loctext("unlocks_header"), 1, kGold, kCream, panel_deep(), fill);
  const Value left = _unlocks_ui_left_panel();
  const Value right = _unlocks_ui_right_panel();
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({1, -1})},
                                    {"cells_gap", 20},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left, right})}});
  popup_tooltip_spawn(struct_create(
      {{"id", "unlocks_ui"},
       {"size", array_of({3100, -1})},
       {"padding", 50},
       {"interactive", true},
       {"renderers", array_of({background_renderer(fill, panel(), undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({title, body})}}));
  // Comes after the popup is spawned, because the bar has to exist before it can be found by id.
  // This selection is also what first fills the right panel.
  tl_select(_unlocks_ui_selectable_tlid(state, tier));
}

}  // namespace skirmada
