/*
 * Builds one team slot in one of three states by comparing its index with two counts: the posted
 * types and the open slots. With 2 types posted and 3 slots open, slots 0 and 1 are filled, slot 2
 * is empty and slots 3 and 4 are locked. The state is fixed when the frame is built, so a changed
 * selection needs new frames.
 */
#include "src/run/ensemble_mode_team.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/ranch/flyers.h"
#include "src/run/ensemble_mode.h"
#include "src/run/ensemble_mode_grid.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

Value lock_message(const Value& self, Args) {
  sonavel_play("sfx_ui_click");
  // Uses the id of the clicked frame, so that slot alone pops.
  tl_play_animator(self["id"]);
  skd_infostream_spawn(loctext("ensemble_ui_flyer_lock_popup"));
  return Value();
}

}  // namespace

Value ensemble_flyer_team_frame(const Value& slot, const Value& tier) {
  const std::string id = "ensemble_flyer_slot_" + std::to_string(static_cast<int>(slot.number()));
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // Tested before the lock, so a posted type is shown whatever the open count says.
  if (slot < Value(static_cast<double>(array_length(ENSEMBLE_FLYERS_TO_POST)))) {
    // The grid cell comes in as a template under the slot's own id, which stays the same whichever
    // type fills the slot.
    return struct_create(
        {{"id", Value(id)},
         {"template",
          _ensemble_mode_dude_selector_frame(
              ENSEMBLE_FLYERS_TO_POST.at(static_cast<int64_t>(slot.number())), tier, true)}});
  }
  const bool locked = slot >= ENSEMBLE_FLYERS_NUM_UNLOCKED;
  const Value renderers = array_of({background_renderer(dark ? 263172 : 74)});
  if (locked) {
    array_push(renderers, struct_create({{"sprite", asset_get_index("sp_lock_icon")},
                                         {"color", dark ? 1513239 : 458873}}));
  }
  const Value animator = struct_create({{"id", "ensemble_flyer_refresh"},
                                        {"type", "ease_out_elastic"},
                                        {"fields", "scale"},
                                        {"seconds", 0.35},
                                        {"start_value", 0.8},
                                        {"end_value", 1}});
  const Value frame = struct_create({{"id", Value(id)},
                                     {"size", ENSEMBLE_MODE_ICON_SIZE},
                                     {"padding", 0.1},
                                     {"animators", array_of({animator})},
                                     {"interactive", locked},
                                     {"renderers", renderers}});
  // An open slot has neither a handler nor interactivity; both hang on the same flag.
  if (locked) frame.set("on_click", function_value(&lock_message));
  return frame;
}

}  // namespace skirmada
