/*
 * Opens the popup in which a team of flyers is picked for a tier, and keeps the team row in step
 * with the selection. ensemble_mode_spawn_selector loads the tier's remembered team into
 * ENSEMBLE_FLYERS_TO_POST, builds the whole popup as one definition and spawns it. From then on an
 * "ensemble_flyers_changed" event makes team_rebuild store the selection and redraw the slots.
 * ensemble_mode_globals_reset has to run before the selector, which computes its layout from the
 * sizes set there.
 */
#include "src/run/ensemble_mode.h"

#include <cstdint>
#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/paths.h"
#include "src/meta/collectibles.h"
#include "src/meta/unlockables.h"
#include "src/ranch/flyers.h"
#include "src/run/ensemble_mode_buttons.h"
#include "src/run/ensemble_mode_grid.h"
#include "src/run/ensemble_mode_team.h"
#include "src/run/game_modes.h"
#include "src/run/tier_availability.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kCream = 13887992;

// Stores the selection as the tier's last team and rebuilds the five slots; a slot whose entry
// changed pops when it is empty now.
Value team_rebuild(const Value& self, Args) {
  // The tier and the previous team live in the row's properties, so the callback needs no state
  // besides those and the global selection.
  const Value properties = self["properties"];
  const Value prior = properties["prior_team"];
  // A copy is stored, so later edits of the live selection do not change the remembered team by
  // themselves.
  array_set(ENSEMBLE_FLYERS_CACHE_BY_TIER, properties["tier"].number(),
            variable_clone(ENSEMBLE_FLYERS_TO_POST));
  const Value id = self["id"];
  tl_destroy_cells(id);
  for (int i = 0; i < 5; ++i) {
    tl_add_cell(id, ensemble_flyer_team_frame(i, properties["tier"]));
    // Either team may hold fewer than five entries, hence the safe reads. Going from two flyers to
    // the first one alone, slot 0 compares equal and slot 1 differs, so slot 1 is asked to play.
    // The slot was added just above, so its frame exists by now.
    if (!(array_get_safe(prior, i) == array_get_safe(ENSEMBLE_FLYERS_TO_POST, i))) {
      // Only the pop of an empty slot: a filled slot is a button, whose own click bounce would
      // play along with every animator of the frame.
      tl_play_animator(Value("ensemble_flyer_slot_" + std::to_string(i)), "ensemble_flyer_refresh");
    }
  }
  // Updated after the loop, which still needs the old team. It must be a copy: if it shared the
  // live array, the next comparison would find no differences.
  properties.set("prior_team", variable_clone(ENSEMBLE_FLYERS_TO_POST));
  return Value();
}

}  // namespace

// Puts the selection, the unlock list and the layout sizes at their starting values. The unlocked
// count stays 0 until the selector counts it on opening, and the teams remembered per tier are not
// touched.
void ensemble_mode_globals_reset() {
  ENSEMBLE_FLYERS_TO_POST = array_create(0);
  ENSEMBLE_FLYERS_POSTED = array_create(0);
  ENSEMBLE_MODE_CELL_GAP = 10;
  ENSEMBLE_MODE_INTERIOR_PADDING = 20;
  ENSEMBLE_STARTING_FLYERS = 5;
  ENSEMBLE_FLYER_UNLOCKS = array_create(0);
  ENSEMBLE_FLYERS_NUM_UNLOCKED = 0;
  ENSEMBLE_MODE_ICON_SIZE = 180;
}

// Starts from the flyers everyone has and adds one for each unlocked entry: 5 to start with and
// two of three entries unlocked give 7. An entry listed twice would count twice.
double ensemble_flyers_get_unlocked() {
  double n = ENSEMBLE_STARTING_FLYERS.number();
  const int64_t count = static_cast<int64_t>(engine::array_length(ENSEMBLE_FLYER_UNLOCKS));
  for (int64_t i = 0; i < count; ++i) {
    if (unlockable_item_is_unlocked(ENSEMBLE_FLYER_UNLOCKS.at(i))) n += 1;
  }
  return n;
}

// "custom" is this mode's key among the game modes; the popup's header takes its icon by the same
// key.
bool ensemble_mode_is_available() { return gamemode_is_unlocked("custom"); }

// Both conditions must hold, and the tier is not consulted for a dude that is still undiscovered.
bool dude_is_selectable_in_ensemble_mode(const Value& dude_type_id, const Value& tier) {
  return collectible_is_discovered(dude_type_id, false) &&
         dude_type_is_available_in_tier(dude_type_id, tier);
}

void ensemble_mode_spawn_selector(const Value& tier) {
  ENSEMBLE_FLYERS_NUM_UNLOCKED = ensemble_flyers_get_unlocked();
  // The tier has to be a valid index into the cache. The selection is a copy, so picking flyers
  // leaves the remembered team alone until team_rebuild stores it. This comes before the team row
  // is defined, because the row copies the selection.
  ENSEMBLE_FLYERS_TO_POST =
      variable_clone(ENSEMBLE_FLYERS_CACHE_BY_TIER.at(static_cast<int64_t>(tier.number())));
  // Room for eight icons, the seven gaps between them and the padding on both sides. With the
  // sizes from the reset that is 8 * 180 + 7 * 10 + 2 * 20 = 1550.
  const Value width = Value(8) * ENSEMBLE_MODE_ICON_SIZE + Value(7) * ENSEMBLE_MODE_CELL_GAP +
                      Value(2) * ENSEMBLE_MODE_INTERIOR_PADDING;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double popup_fill = dark ? 4276545 : 2883781, popup_border = dark ? 263172 : 74;
  const double panel_fill = dark ? 2565927 : 2624925, maroon = dark ? 1513239 : 458873;
  // The row starts without slots, and "refresh" has team_rebuild fill it on registration. As
  // prior_team begins equal to the selection, that first fill finds no changed slot and plays no
  // pop.
  const Value team_row = struct_create(
      {{"id", "ensemble_flyers_team"},
       {"size", array_of({1, -1})},
       {"properties",
        struct_create({{"tier", tier}, {"prior_team", variable_clone(ENSEMBLE_FLYERS_TO_POST)}})},
       {"callbacks", array_of({struct_create({{"event", "ensemble_flyers_changed"},
                                              {"refresh", true},
                                              {"persistent", true},
                                              {"callback", function_value(&team_rebuild)}})})},
       {"cells_gap", ENSEMBLE_MODE_CELL_GAP},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_create(0)}});
  const Value instructions = struct_create(
      {{"name", "Instructions"},
       {"size", array_of({1, -1})},
       {"padding", ENSEMBLE_MODE_INTERIOR_PADDING},
       {"renderers", array_of({background_renderer(maroon),
                               struct_create({{"text", loctext("ensemble_ui_instructions")},
                                              {"font", FONT_HEADER},
                                              {"scale", TOOLTIP_TEXT_SCALE},
                                              {"alignment", array_of({0, 1})},
                                              {"multi_line", true},
                                              {"color", kCream}})})}});
  // The team row sits here as one cell with an id of its own, so a change of the selection redraws
  // the slots while the header, instructions and buttons stay as they are.
  const Value team_housing = struct_create(
      {{"name", "Ensemble Flyers Team Housing"},
       {"size", array_of({1, -1})},
       {"padding", ENSEMBLE_MODE_INTERIOR_PADDING},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(panel_fill)})},
       {"cells", array_of({header_with_filigree_backing(loctext("ensemble_ui_your_team"), 1, maroon,
                                                        kGold, maroon, panel_fill, 0.9),
                           team_row, instructions,
                           filigree_button_container(maroon, 1,
                                                     array_of({button_ensemble_reset(tier),
                                                               button_ensemble_begin(tier)}))})}});
  // The width includes the padding, which leaves the grid 1510 with the reset's sizes: exactly
  // eight icons and seven gaps.
  const Value available = struct_create({{"id", "ensemble_flyers_available"},
                                         {"size", array_of({width, -1})},
                                         {"padding", ENSEMBLE_MODE_INTERIOR_PADDING},
                                         {"renderers", array_of({background_renderer(panel_fill)})},
                                         {"cells_alignment", array_of({0, 1})},
                                         {"cells_type", "column"},
                                         {"cells_gap", ENSEMBLE_MODE_CELL_GAP},
                                         {"cells", _ensemble_mode_dude_grid(tier)}});
  // Declares no cells, so its size is given outright instead of following from content: 200 wider
  // than a flyer and 85 percent of the safe height.
  const Value left = struct_create(
      {{"id", "ensemble_flyers_left"},
       {"padding", ENSEMBLE_MODE_INTERIOR_PADDING},
       {"renderers", array_of({background_renderer(panel_fill)})},
       {"size", array_of({FLYER_WIDTH + Value(200), RESOLUTION_SAFE_HEIGHT * Value(0.85)})}});
  // Stacks the team above the available dudes in the same width, so the edges of both panels line
  // up.
  const Value right = struct_create({{"id", "ensemble_flyers_right"},
                                     {"size", array_of({width, -1})},
                                     {"cells_alignment", array_of({1, 0})},
                                     {"cells_type", "column"},
                                     {"cells_gap", 30},
                                     {"cells", array_of({team_housing, available})}});
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({-1, -1})},
                                    {"cells_gap", 30},
                                    {"cells", array_of({left, right})}});
  const Value popup = struct_create(
      {{"id", "ensemble_mode_popup"},
       {"size", array_of({-1, -1})},
       {"properties", struct_create({{"tier", tier}})},
       {"padding", 60},
       {"renderers", array_of({background_renderer(popup_fill, popup_border, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells", array_of({header_with_filigree_backing(loctext("ensemble_ui_header"), 2000, kGold,
                                                        kCream, maroon, popup_fill, undefined,
                                                        gamemode_get_icon("custom")),
                           body})}});
  // Up to here the popup is only data; nothing is on screen and no callback has run before this
  // call.
  popup_tooltip_spawn(popup);
}

}  // namespace skirmada
