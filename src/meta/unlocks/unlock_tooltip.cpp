// The right panel of the unlocks screen: the selected step's title, how it is earned, its
// progress and its rewards, with the count to the next reward above the first one still locked.

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/meta/unlockables.h"
#include "src/meta/unlocks/unlock_info_frame.h"
#include "src/meta/unlocks/unlocks_palette.h"
#include "src/meta/unlocks_ui.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;
using namespace unlocks_palette;

namespace {

// The cell holds one renderer for the sprite. The "color" member is set just when a colour is
// passed, so a tier icon's renderer has no such member at all instead of one holding undefined.
Value icon_frame(const Value& sprite, const Value& color = undefined) {
  const Value renderer = struct_create({{"sprite", sprite}});
  if (!color.is_undefined()) struct_set(renderer, "color", color);
  return struct_create({{"size", 90}, {"renderers", array_of({renderer})}});
}

// The rewards of the tier, or an empty list for a tier the table does not hold.
Value tier_rewards(const Value& tier) {
  // Checked before the integer conversion and the length lookup below, both of which need a value
  // of the right kind.
  if (!UNLOCKABLE_ITEMS.is_array() || !tier.is_numeric()) return array_create(0);
  const int64_t i = tier.integer();
  // The tier is the index itself, with no shift by one: a table of length 5 accepts 0 to 4, and
  // tier 5 gets the empty list.
  if (i < 0 || i >= static_cast<int64_t>(array_length(UNLOCKABLE_ITEMS))) return array_create(0);
  const Value rewards = UNLOCKABLE_ITEMS.at(i);
  // A slot that holds no array also counts as empty, so the caller can loop over the result
  // without a check of its own.
  return rewards.is_array() ? rewards : array_create(0);
}

}  // namespace

// Clears the panel, builds the header, the explanation and the rewards as plain structs, then adds
// the three in one call at the end. The left panel's bars call this through their select callback.
void unlocks_ui_spawn_tooltip(const Value& state, const Value& tier) {
  tl_destroy_cells("unlocks_ui_right");
  const double earned = collectibles_get_num_earned_for_tier(tier, state, false);
  const double total = collectibles_get_num_ids();
  const double color = collectible_state_get_text_color(state);
  const double sect = section(), deep = panel_deep(), pan = panel();
  // Every state other than "discovered" counts as a star step. This flag decides both the wording
  // of the title and whether icons flank it.
  const bool stars = !(state == Value("discovered"));
  Value tier_icon, star_icon;
  if (stars) {
    tier_icon = icon_frame(tier_get_icon(tier));
    star_icon = icon_frame(asset_get_index("sp_collectible_star"), color);
  }
  // The bar and its label take the same two numbers, so they cannot disagree: 12 earned of 40
  // reads "12/40".
  const Value progress_row = struct_create(
      {{"size", array_of({1, -1})},
       {"cells_gap", 20},
       {"cells",
        array_of({struct_create({{"size", array_of({0, -1})},
                                 {"template", collections_ui_progress_bar(
                                                  "preview_bar", state, tier, "", earned, total,
                                                  color, false, 80, true, false)}}),
                  struct_create({{"size", array_of({-1, -1})},
                                 {"renderers", array_of({struct_create(
                                                   {{"text", engine::string(Value(earned)) + "/" +
                                                                 engine::string(Value(total))},
                                                    {"font", FONT_HEADER},
                                                    {"scale", 0.8},
                                                    {"color", kCream}})})}})})}});
  // A star step names its tier and its state in one filled text. The discoveries have no tier to
  // name, so their title is the state's alone.
  const std::string title =
      stars
          ? loctext_fill(
                "unlocks_subsection_header",
                struct_create({{"tier", tier}, {"state_name", collectible_state_get_title(state)}}))
          : collectible_state_get_title(state);
  // The cells are pushed in the order they stand in the row: filigree, tier icon, star, title,
  // star, tier icon, filigree. That makes seven cells for a star step and three for the
  // discoveries. The const covers the handle alone; array_push grows the array behind it.
  const Value header_cells =
      array_of({struct_create({{"size", array_of({0, FILIGREE_PIXELS})},
                               {"padding", array_of({array_of({0, 10}), 0})},
                               {"renderers", array_of({left_filigree_renderer(deep, false)})}})});
  if (stars) array_push(header_cells, tier_icon, star_icon);
  array_push(header_cells, header_frame(title, color, pan, 0.9));
  // New frames are built for the right side, in mirrored order, so the row never holds the same
  // struct twice.
  if (stars)
    array_push(header_cells, icon_frame(asset_get_index("sp_collectible_star"), color),
               icon_frame(tier_get_icon(tier)));
  array_push(header_cells,
             struct_create({{"size", array_of({0, FILIGREE_PIXELS})},
                            {"padding", array_of({array_of({10, 0}), 0})},
                            {"renderers", array_of({right_filigree_renderer(deep, false)})}}));
  const Value header = struct_create({{"name", "Header"},
                                      {"size", array_of({1, -1})},
                                      {"cells_gap", 20},
                                      {"cells", header_cells}});
  const Value explanation = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers",
        array_of({background_renderer(deep),
                  struct_create({{"text", collectible_state_get_explainer_text(state, tier)},
                                 {"font", FONT_HEADER},
                                 {"scale", TOOLTIP_TEXT_SCALE},
                                 {"alignment", array_of({0, 1})},
                                 {"color", kCream},
                                 {"multi_line", true}})})}});
  // The progress row is the first cell, so the panel still shows it when no reward of the tier
  // matches the state.
  const Value reward_cells = array_of({progress_row});
  bool met_locked = false;
  // A named value keeps the list alive for the whole loop. A temporary inside the range expression
  // could be destroyed before the first pass under older C++ rules.
  const Value tier_items = tier_rewards(tier);
  for (const Value& item : array_items(tier_items)) {
    // The tier's list can hold rewards of several states, so the others are passed over. The
    // struct check comes first because the next test reads a member.
    if (!item.is_struct_value() || !(item.get("collectible_state") == state)) continue;
    // "First" means first in the table's order, not the lowest benchmark, so the count is to the
    // nearest reward as long as the table lists a state's rewards by rising benchmark.
    if (!met_locked && !unlockable_item_is_unlocked(item)) {
      met_locked = true;
      // With a benchmark of 10 and 7 earned, 3 remain. With 10 or more earned and the reward still
      // locked, the result is 0 or less and no count is shown; met_locked is already set, so later
      // locked rewards get none either.
      const double remaining =
          real(item.get("benchmark")) - collectibles_get_num_earned_for_tier(tier, state, false);
      if (remaining > 0) {
        array_push(
            reward_cells,
            struct_create({{"padding", array_of({0, 10})},
                           {"template", header_with_filigree_backing(
                                            loctext_fill("unlocks_amt_to_next_unlock",
                                                         struct_create({{"remaining", remaining}})),
                                            1, sect, color, pan, deep, 0.7)}}));
      }
    }
    // Runs for locked and unlocked rewards alike, after the count, which therefore sits directly
    // above the reward it refers to.
    array_push(reward_cells, _unlock_info_frame(item));
  }
  const Value rewards = struct_create({{"size", array_of({1, -1})},
                                       {"padding", 20},
                                       {"renderers", array_of({background_renderer(deep)})},
                                       {"cells_type", "column"},
                                       {"cells_gap", 10},
                                       {"cells", reward_cells}});
  tl_add_cells("unlocks_ui_right", array_of({header, explanation, rewards}));
}

}  // namespace skirmada
