/*
 * Builds the choose button and routes its press. The button's variables carry the mode, the tier
 * and the playability found at build time; usable combines the last with the live unlock flags,
 * and its answer decides between choose, which hands the mode and tier on, and refuse, which only
 * shows a toast.
 */
#include "src/run/tier_selector_button_choose.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/run/ensemble_mode.h"
#include "src/run/new_run_prompt.h"
#include "src/run/tier_availability.h"
#include "src/run/tier_colors.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

Value usable(const Value& self, Args) {
  const Value v = self["variables"];
  const double tier = real(v["tier_number"]);
  // The tests run left to right, so the index is checked before the flag is read: with four flags,
  // tier 3 is looked up and tier 4 counts as locked without a read outside the array.
  const bool unlocked = TIERS_UNLOCKED.is_array() && tier >= 0 &&
                        tier < array_length(TIERS_UNLOCKED) &&
                        static_cast<bool>(TIERS_UNLOCKED.at(static_cast<int64_t>(tier)));
  return unlocked && static_cast<bool>(v["requirements_met"]);
}

Value refuse(const Value& self, Args) {
  const Value mode = self["variables"]["game_mode"];
  // The text depends on the mode alone, not on which test in usable failed: the two modes that
  // play from a set roster share one text, the others get the second.
  const bool roster = mode == Value("daily_challenge") || mode == Value("rematch");
  skd_infostream_spawn(
      loctext(roster ? "tier_error_all_dude_types" : "tier_error_not_enough_dude_types"));
  return Value();
}

Value choose(const Value& self, Args) {
  const Value v = self["variables"];
  // The ensemble selector receives only the tier, as the mode is already known to be custom here.
  if (v["game_mode"] == Value("custom")) {
    ensemble_mode_spawn_selector(v["tier_number"]);
  } else {
    new_run_prompt(v["game_mode"], v["tier_number"]);
  }
  return Value();
}

}  // namespace

Value tier_selector_button_choose(const Value& tier, const Value& game_mode) {
  const bool requirements_met = tier_is_playable(game_mode, tier);
  const Value label = struct_create({{"font", FONT_HEADER},
                                     {"color", tier_colors::deep()},
                                     {"alignment", array_of({1, 1})},
                                     {"text", loctext("button_choose")},
                                     {"scale", FONT_HEADER_BASE_SCALE * Value(0.8)}});
  return struct_create(
      {{"name", "Button to Choose Tier"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({button_background_renderer(), label})},
       {"format",
        struct_create({{"type", "button"},
                       {"sound", "sfx_ui_click"},
                       {"fail_sound", "sfx_ui_click"},
                       {"variables", struct_create({{"game_mode", game_mode},
                                                    {"tier_number", tier},
                                                    {"requirements_met", requirements_met}})},
                       {"usable", function_value(&usable)},
                       {"fail_action", function_value(&refuse)},
                       {"action", function_value(&choose)}})}});
}

}  // namespace skirmada
