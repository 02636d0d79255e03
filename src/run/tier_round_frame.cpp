#include "src/run/tier_round_frame.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/run/tier_colors.h"
#include "src/run/tiers.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace tier_colors;

Value bar(const char* kind, const char* state, const Value& tier, const Value& current,
          double maximum, double color) {
  return collections_ui_progress_bar(std::string(kind) + string(tier), state, tier, "", current,
                                     maximum, color, false, 70, true, false);
}

}  // namespace

Value tier_selection_progress_bar_frame(const Value& tier) {
  const double maximum = collectibles_get_num_ids();
  return struct_create(
      {{"size", array_of({1, -1})},
       {"cells_type", "column"},
       {"renderers", array_create(0)},
       {"cells_gap", 10},
       {"cells",
        array_of({bar("silver", "silver_star", tier,
                      collectibles_get_num_silver_stars_tier(false, tier), maximum, kSilver),
                  bar("gold", "gold_star", tier, collectibles_get_num_gold_stars_tier(false, tier),
                      maximum, kGold)})}});
}

Value tier_round_frame() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // Before the tiers are built (a battle set up on its own) the cell shows the round alone.
  const bool tiers = real(TIER) >= 0 && real(TIER) < array_length(TIER_INFO);
  const Value icon = tiers ? tier_get_icon(TIER) : Value(-1);
  return struct_create(
      {{"id", "tier_round_frame"},
       {"size", array_of({-1, 110})},
       {"padding", array_of({20, 0})},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells",
        array_of({struct_create({{"size", 90}, {"renderers", struct_create({{"sprite", icon}})}}),
                  struct_create(
                      {{"size", array_of({-1, 1})},
                       {"renderers", struct_create({{"text", Value("#" + engine::string(WEEK))},
                                                    {"font", FONT_HEADER},
                                                    {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                                    {"color", 13887992}})}})})}});
}

Value tier_star_frame(const Value& tier, const Value& size) {
  return struct_create(
      {{"name", "Tier Star"},
       {"size", size.is_undefined() ? Value(65) : size},
       {"renderers", array_of({struct_create({{"sprite", tier_get_icon(tier)}})})}});
}

}  // namespace skirmada
