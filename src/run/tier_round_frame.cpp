/*
 * Builds small tier definitions for other screens to place: a pair of star progress bars, the
 * badge of the current tier and a plain icon. The badge connects to the tier tooltip through its
 * hover and click handlers, which build the tooltip only when they run.
 */
#include "src/run/tier_round_frame.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/tier_colors.h"
#include "src/run/tier_modifiers.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace tier_colors;

// The kind and the tier form the bar's name, such as "silver3" for tier 3, which keeps the bars of
// different tiers apart.
Value bar(const char* kind, const char* state, const Value& tier, const Value& current,
          double maximum, double color) {
  return collections_ui_progress_bar(std::string(kind) + string(tier), state, tier, "", current,
                                     maximum, color, false, 70, true, false);
}

}  // namespace

Value tier_selection_progress_bar_frame(const Value& tier) {
  // Both bars share this maximum, so their lengths can be compared directly.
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
  // Callers must be ready for undefined, which stands for no badge at all.
  if (TIER <= Value(1)) return undefined;
  return struct_create(
      {{"size", array_of({RANCH_TOP_BAR_HEIGHT, RANCH_TOP_BAR_HEIGHT})},
       {"padding", array_of({0.1, 0.1})},
       {"interactive", true},
       {"renderers", array_of({background_renderer(panel(), kGold),
                               struct_create({{"sprite", tier_get_icon(TIER)}})})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          // The tooltip reads TIER and the colours at hover time, while the badge's icon and
          // colours were fixed when the frame was built. The id comes from self because the
          // definition sets none.
          mouseover_tooltip_spawn(tier_modifiers_tooltip(), array_of({-1, -1}), self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value&, Args) {
          popup_tooltip_spawn(tier_modifiers_tooltip(ZOOMED_TOOLTIP_SCALE), array_of({-1, -1}));
          return Value();
        })}});
}

Value tier_star_frame(const Value& tier, const Value& size) {
  return struct_create(
      {{"name", "Tier Star"},
       {"size", size.is_undefined() ? Value(65) : size},
       {"renderers", array_of({struct_create({{"sprite", tier_get_icon(tier)}})})}});
}

}  // namespace skirmada
