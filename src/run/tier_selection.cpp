/*
 * Builds and opens the tier selection popup: a header for the game mode, a pane with one
 * selectable cell per tier, and a body for the chosen tier. The cells carry their tier and game
 * mode as variables, and their selection handler passes these to tier_selector_populate_body,
 * which rebuilds the body. The popup starts with an empty body, so a tier is selected right after
 * it is spawned. The ids "tier_selector_body" and "tier_selector_" plus the tier tie these steps
 * together and must stay the same in each place.
 */
#include "src/run/tier_selection.h"

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/meta/collectibles.h"
#include "src/run/game_modes.h"
#include "src/run/tier_colors.h"
#include "src/run/tier_modifiers.h"
#include "src/run/tier_round_frame.h"
#include "src/run/tier_selector.h"
#include "src/run/tier_selector_button_choose.h"
#include "src/run/tier_selector_dude_grid.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace tier_colors;

Value tier_cell_selected(const Value& self, Args) {
  // These are the variables set under "format" in tier_selection_selector_cells; renaming a key
  // there means renaming it here.
  const Value v = self["properties"]["variables"];
  tier_selector_populate_body(v["tier"], v["game_mode"]);
  return Value();
}

}  // namespace

// One silver star in tier 1, on any dude type, is enough, and the search ends at the first one
// found. With no dude types the answer is false.
bool tier_selection_modal_can_spawn() {
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(DUDE_TYPE_IDS)); ++i) {
    if (collectible_has_silver_star(DUDE_TYPE_IDS.at(i), false, 1)) return true;
  }
  return false;
}

Value tier_selection_selector_cells(const Value& game_mode) {
  const double color = cell();
  const Value cells = array_create(0);
  // Tiers start at 1, so entry 0 of TIER_INFO gets no cell: entries 0 to 5 would give five cells.
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(TIER_INFO)); ++t) {
    const Value header = header_with_filigree_backing(
        loctext_fill("tier_number", struct_create({{"tier_number", t}})), 1, shadow(), kGold,
        shadow(), color, undefined, tier_get_icon(t));
    // The id must match the one tier_selection_modal_spawn selects, and game_mode travels along
    // because the handler sees nothing but the cell itself.
    array_push(
        cells,
        struct_create(
            {{"id", "tier_selector_" + std::to_string(t)},
             {"selectable", true},
             {"size", array_of({0, -1})},
             {"padding", 25},
             {"format", struct_create({{"type", "button"},
                                       {"sound", "sfx_ui_click"},
                                       {"variables",
                                        struct_create({{"tier", t}, {"game_mode", game_mode}})}})},
             {"on_select_start", function_value(&tier_cell_selected)},
             {"renderers", array_of({background_renderer(color, color, undefined, true)})},
             {"cells_type", "column"},
             {"cells_gap", 10},
             {"cells", array_of({header, tier_selection_progress_bar_frame(t)})}}));
  }
  return cells;
}

void tier_selector_populate_body(const Value& tier, const Value& game_mode) {
  // The old contents go first, otherwise each newly selected tier would be added beside the one
  // before it.
  tl_destroy_cells("tier_selector_body");
  const Value modifiers = struct_create({{"name", "Modifiers"},
                                         {"size", array_of({0, 0})},
                                         {"cells_type", "column"},
                                         {"cells_gap", 10},
                                         {"cells", tier_modifiers_text_body_cells(tier)}});
  // The choose button sits in the same column as the modifier lines, so it is rebuilt with them
  // and is bound to the tier now shown.
  const Value mutators = struct_create(
      {{"name", "Mutators Section"},
       {"size", array_of({0, 0})},
       {"padding", TIER_SELECTOR_PADDING},
       {"renderers", array_of({background_renderer(cell())})},
       {"cells_type", "column"},
       {"cells", array_of({modifiers, tier_selector_button_choose(tier, game_mode)})}});
  const Value body = struct_create(
      {{"size", array_of({1, TIER_SELECTOR_BODY_HEIGHT})},
       {"cells_type", "row"},
       {"cells_gap", 20},
       {"cells",
        array_of({tier_selector_dude_grid(tier, game_mode, TIER_SELECTOR_ICON_SIZE), mutators})}});
  // The container must already exist under this id; tier_selection_modal_spawn creates it.
  tl_add_cell("tier_selector_body", body);
}

void tier_selection_modal_spawn(const Value& game_mode) {
  const double fill = panel();
  const double border = deep();
  const Value icon = gamemode_get_icon(game_mode);
  // An icon of -1 means the mode has none and is turned into undefined before it reaches the
  // header.
  const Value header =
      header_with_filigree_backing(string_upper(gamemode_get_name(game_mode)), 1, kGold, kCream,
                                   shadow(), fill, undefined, icon == Value(-1) ? Value() : icon);
  const Value pane = struct_create({{"name", "Top Selector Pane"},
                                    {"size", array_of({1, -1})},
                                    {"selection_group", true},
                                    {"cells_gap", 30},
                                    {"cells", tier_selection_selector_cells(game_mode)}});
  // Left empty on purpose: its cells depend on the selected tier and are added by
  // tier_selector_populate_body.
  const Value body = struct_create({{"id", "tier_selector_body"},
                                    {"name", "Right Pane"},
                                    {"size", array_of({0, -1})},
                                    {"cells", array_create(0)}});
  popup_tooltip_spawn(struct_create(
      {{"id", "tier_selection_modal"},
       {"size", array_of({3300, -1})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"priority", 4},
       {"interactive", true},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"seconds", 0.6},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"padding", 70},
       {"renderers", array_of({background_renderer(fill, border, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"cells", array_of({header, pane, body})}}));
  // In the battle room the current tier is preselected, so a run on tier 4 selects
  // "tier_selector_4"; in other rooms it is tier 1.
  const Value first = room() == room_battle() ? TIER : Value(1);
  // This comes after the spawn because the cell named here, and the body its handler fills, are
  // both part of the popup.
  tl_select(Value("tier_selector_" + string(first)));
}

}  // namespace skirmada
